// nolk-text func: parses the options, runs the named text function over stdin, prints the result.
#include "cli/uFuncTool.h"

#include <charconv>
#include <istream>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "core/documents/uFileName.h"
#include "core/search/uSearch.h"
#include "core/settings/uSettingsKeys.h"
#include "core/shell/uText.h"
#include "core/textfuncs/uFormatFuncs.h"
#include "core/textfuncs/uLineFuncs.h"
#include "core/textfuncs/uPasteFuncs.h"

namespace nolk {
namespace {

constexpr TSettingKey kTabWidth = keys::EditorTabWidth.key, kRightEdge = keys::EditorRightEdge.key;

struct TFuncArgs {
    std::string Name;
    int Width = kTabWidth.number;
    int Edge = kRightEdge.number;
    TSortOptions Sort;
    std::optional<std::string> Quote; // the result quoted as extended paste quotes
};

// The value of --width or --edge within the range the editor's setting has.
int ParseCount(const std::string& option, const std::string& text, const TSettingKey& key) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < key.min ||
        value > key.max)
        throw EToolUsage("неверное значение параметра " + option + ": \"" + text +
                         "\" (допустимо от " + std::to_string(key.min) + " до " +
                         std::to_string(key.max) + ")");
    return value;
}

TFuncArgs ParseFuncArgs(const std::vector<std::string>& args) {
    TFuncArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--width" || arg == "--edge") {
            if (i + 1 >= args.size())
                throw EToolUsage("не указано значение параметра " + arg);
            const bool width = arg == "--width";
            (width ? parsed.Width : parsed.Edge) =
                ParseCount(arg, args[++i], width ? kTabWidth : kRightEdge);
        } else if (arg == "--quote") {
            if (i + 1 >= args.size())
                throw EToolUsage("не указано значение параметра " + arg);
            parsed.Quote = args[++i];
        } else if (arg == "--desc") {
            parsed.Sort.Descending = true;
        } else if (arg == "--case") {
            parsed.Sort.CaseSensitive = true;
        } else if (arg == "--dedup") {
            parsed.Sort.RemoveDuplicates = true;
        } else if (arg.starts_with("-") || !parsed.Name.empty()) {
            throw EToolUsage("лишний параметр \"" + arg + "\"");
        } else {
            parsed.Name = arg;
        }
    }
    if (parsed.Name.empty())
        throw EToolUsage("не указана функция");
    return parsed;
}

std::string StatText(const TTextStat& stat) {
    std::ostringstream out;
    out << "linebreaks=" << stat.LineBreaks << "\nchars=" << stat.Chars
        << "\nnospaces=" << stat.NoSpaces << "\nwords=" << stat.Words << "\nspaces=" << stat.Spaces
        << "\ntabs=" << stat.Tabs << '\n';
    return out.str();
}

// A function that refuses the text, as the program would with its message box.
struct ERefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::u16string Align(std::u16string_view text, TAlignment alignment, int edge) {
    std::optional<std::u16string> aligned = AlignText(text, alignment, edge);
    if (!aligned)
        throw ERefused(Utf16ToUtf8(kTextBeyondEdge));
    return std::move(*aligned);
}

// A function of the selection as UTF-16, as the program calls it.
using TTextFunc = std::u16string (*)(std::u16string_view, const TFuncArgs&);
// A function that works on the UTF-8 bytes themselves and writes its result.
using TBytesFunc = void (*)(std::string_view, const TFuncArgs&, std::ostream&);

struct TFuncEntry {
    std::string_view Name;
    TTextFunc Text = nullptr;
    TBytesFunc Bytes = nullptr;
};

// Sorting moves whole lines, so they go out byte for byte without a detour through UTF-16.
void SortBytes(std::string_view text, const TFuncArgs& args, std::ostream& out) {
    const std::vector<std::string_view> lines = SplitLines(text);
    const std::vector<uint32_t> order = SortLineOrder(lines, args.Sort, UserCollationLocale());
    // The lines lie scattered: ask for a line's place, then for its text, a few lines early.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < order.size(); ++i) {
        if (i + 2 * kAhead < order.size())
            __builtin_prefetch(&lines[order[i + 2 * kAhead]]);
        if (i + kAhead < order.size())
            __builtin_prefetch(lines[order[i + kAhead]].data());
        const std::string_view line = lines[order[i]];
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        out.write("\r\n", 2);
    }
}

const std::vector<TFuncEntry>& TextFuncs() {
    using A = const TFuncArgs&;
    using S = std::u16string_view;
    static const std::vector<TFuncEntry> funcs = {
        {"translit", [](S t, A) { return Translit(t); }},
        {"transliter", [](S t, A) { return Transliter(t); }},
        {"registr", [](S t, A) { return Registr(t); }},
        {"tab", [](S t, A a) { return TabConvert(t, a.Width); }},
        {"deletelinebreak", [](S t, A) { return DeleteLineBreak(t); }},
        {"stat", [](S t, A) { return Utf8ToUtf16(StatText(ComputeStat(t))); }},
        {"sort", nullptr, SortBytes},
        {"left", [](S t, A a) { return Align(t, TAlignment::Left, a.Edge); }},
        {"right", [](S t, A a) { return Align(t, TAlignment::Right, a.Edge); }},
        {"center", [](S t, A a) { return Align(t, TAlignment::Center, a.Edge); }},
        {"justify", [](S t, A a) { return Align(t, TAlignment::Justify, a.Edge); }},
        {"spaces", [](S t, A) { return DeleteUselessSpaces(t); }},
        {"wrap", [](S t, A a) { return WrapText(t, a.Edge); }},
        {"escapes", [](S t, A) { return ExpandEscapes(t); }},
        {"filename", [](S t, A) { return FileNameFromLine(t); }},
    };
    return funcs;
}

// The size still to read when the stream can tell it (a file), so the text is not regrown.
size_t RemainingSize(std::istream& in) {
    std::streambuf& buffer = *in.rdbuf();
    const auto here = buffer.pubseekoff(0, std::ios::cur, std::ios::in);
    const auto end = buffer.pubseekoff(0, std::ios::end, std::ios::in);
    if (here == std::streampos(-1) || end == std::streampos(-1))
        return 0;
    buffer.pubseekpos(here, std::ios::in);
    return end > here ? static_cast<size_t>(end - here) : 0;
}

std::string ReadAll(std::istream& in) {
    // A file is read straight into the text; a pipe in pieces.
    std::string bytes(RemainingSize(in), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
        bytes.append(chunk, static_cast<size_t>(in.gcount()));
    if (in.bad())
        throw EToolIo("ошибка чтения стандартного ввода");
    return bytes;
}

// Each copy is let go as soon as the next exists: a large text is held at most twice.
void RunOnText(TTextFunc func, std::string bytes, const TFuncArgs& args, std::ostream& out) {
    std::u16string result;
    {
        const std::u16string text = Utf8ToUtf16(bytes);
        bytes = std::string();
        result = func(text, args);
    }
    out << Utf16ToUtf8(result);
}

const TFuncEntry& FindFunc(const std::string& name) {
    for (const TFuncEntry& func : TextFuncs())
        if (func.Name == name)
            return func;
    throw EToolUsage("неизвестная функция \"" + name + "\"");
}

} // namespace

std::vector<std::string_view> TextFuncNames() {
    std::vector<std::string_view> names;
    for (const TFuncEntry& func : TextFuncs())
        names.push_back(func.Name);
    return names;
}

int RunFuncCommand(const std::vector<std::string>& args, TToolIo& io) {
    const TFuncArgs parsed = ParseFuncArgs(args);
    const TFuncEntry& func = FindFunc(parsed.Name);
    std::string bytes = ReadAll(io.In);
    std::ostringstream quoted;
    std::ostream& out = parsed.Quote ? quoted : io.Out;
    try {
        if (func.Bytes != nullptr)
            func.Bytes(bytes, parsed, out);
        else
            RunOnText(func.Text, std::move(bytes), parsed, out);
    } catch (const ERefused& e) {
        io.Err << e.what() << '\n';
        return kExitUsage;
    }
    if (parsed.Quote)
        io.Out << PasteSpecialText(quoted.str(), &*parsed.Quote);
    return kExitOk;
}

} // namespace nolk
