// nolk-text detect and convert, on the same decoding and encoding as opening and saving.
#include "cli/uEncTool.h"

#include <charconv>
#include <ostream>

#include "core/documents/uEncoding.h"
#include "core/shell/uOwnFiles.h"
#include "core/shell/uFileRange.h"
#include "core/shell/uSafeFile.h"
#include "core/shell/uSysError.h"

namespace nolk {
namespace {

// This message is joined by WithReason with the reason of any failure from WriteFileAtomic.
constexpr std::string_view kWriteError =
    "Ошибка записи файла. Возможно защищен от записи или используется другой программой";

// The whole file to its end; a pipe, a device or a folder is refused, not waited on.
std::string ReadOrThrow(const std::string& path) {
    try {
        // Turning EFileRead into EToolIo lets detect report the file and go on, while convert lets
        // the error propagate to its caller.
        return ReadRegularFile(path);
    } catch (const EFileRead& error) {
        throw EToolIo(error.what());
    }
}

// A rewrite of path cut off by a crash left its old content aside: the reader is told where.
void TellLeftBackups(const std::string& path, TToolIo& io) {
    // Each backup left from an interrupted rewrite gets one line on stderr, and the command still
    // goes on; with no backups, nothing is printed.
    for (const std::string& backup : FindLeftBackups(path))
        io.Err << "nolk-text: " << LeftBackupMessage(path, backup) << '\n';
}

int ParseCodePage(const std::string& text) {
    int codePage = 0;
    // The whole text must be digits: "1251x" fails because end stops early, "" fails with an
    // error, an overflowing value fails as out of range, and a parsed number still has to pass
    // IsCodePageSupported.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), codePage);
    if (error != std::errc() || end != text.data() + text.size() || !IsCodePageSupported(codePage))
        throw EToolUsage("неизвестная кодировка \"" + text + "\"");
    return codePage;
}

std::string ParseLineBreak(const std::string& text) {
    // The comparison is exact, so a lower-case spelling is refused.
    if (text != lbDos && text != lbUnix && text != lbMac)
        throw EToolUsage("неизвестный разрыв строки \"" + text + "\" (DOS, UNIX или MAC)");
    return text;
}

// The value after an option, which must be there.
const std::string& OptionValue(const std::vector<std::string>& args, size_t& i) {
    // i points at the option itself; on success it is advanced past the value, so the caller's
    // loop skips the value.
    if (i + 1 >= args.size())
        throw EToolUsage("не указано значение параметра " + args[i]);
    return args[++i];
}

bool IsOption(const std::string& arg) {
    // A lone "-" is not an option, so it is taken as a file name.
    return arg.size() > 1 && arg.starts_with("-");
}

struct TConvertArgs {
    // To stays 0 only when --to is absent, and parsing refuses that case.
    int From = 0; // 0: as opening decides
    int To = 0;
    std::string LineBreak; // empty: the one the input has
    bool Lossy = false;
    std::vector<std::string> Files;
};

// Options and file names may come in any order; a repeated option overrides the earlier one, and
// the file names keep their order, input first.
TConvertArgs ParseConvertArgs(const std::vector<std::string>& args) {
    TConvertArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--from")
            parsed.From = ParseCodePage(OptionValue(args, i));
        else if (arg == "--to")
            parsed.To = ParseCodePage(OptionValue(args, i));
        else if (arg == "--linebreak")
            parsed.LineBreak = ParseLineBreak(OptionValue(args, i));
        else if (arg == "--lossy")
            parsed.Lossy = true;
        else if (IsOption(arg))
            throw EToolUsage("неизвестный параметр \"" + arg + "\"");
        else
            parsed.Files.push_back(arg);
    }
    // This is checked after the loop, so --to may appear anywhere.
    if (parsed.To == 0)
        throw EToolUsage("не указана кодировка --to");
    // One name or three names both fail here, before any file is read.
    if (parsed.Files.size() != 2)
        throw EToolUsage("нужны два файла: ВХОД и ВЫХОД");
    return parsed;
}

} // namespace

int RunDetectCommand(const std::vector<std::string>& args, TToolIo& io) {
    TDetectOptions options;
    std::vector<std::string> files;
    for (const std::string& arg : args) {
        if (arg == "--dos")
            options.AutoDetectDos = true;
        else if (arg == "--koi")
            options.AutoDetectKoi = true;
        else if (IsOption(arg))
            throw EToolUsage("неизвестный параметр \"" + arg + "\"");
        else
            files.push_back(arg);
    }
    if (files.empty())
        throw EToolUsage("не указан файл");
    // The code stays kExitOk only when every file was read; one failed read sets kExitIoError for
    // good.
    int code = kExitOk;
    for (const std::string& path : files) {
        std::string bytes;
        try {
            bytes = ReadOrThrow(path);
        } catch (const EToolIo& e) {
            // The other files are still reported; the exit code tells that one failed.
            io.Err << "nolk-text: " << e.what() << '\n';
            code = kExitIoError;
            continue;
        }
        TellLeftBackups(path, io);
        const TDecodeInfo info = DetectFile(bytes, options);
        // For example: "a.txt", then a tab, then the detected code page, then a tab, then the line
        // break.
        io.Out << path << '\t' << info.CodePage << '\t' << info.LineBreak << '\n';
    }
    return code;
}

int RunConvertCommand(const std::vector<std::string>& args, TToolIo& io) {
    const TConvertArgs parsed = ParseConvertArgs(args);
    // Unlike detect, a read failure here ends the command through EToolIo.
    std::string bytes = ReadOrThrow(parsed.Files[0]);
    TellLeftBackups(parsed.Files[0], io);
    // With --from the bytes are decoded as that code page; otherwise DecodeFile with default
    // options decides, as opening does.
    const TDecodedText decoded = parsed.From != 0 ? DecodeAs(std::move(bytes), parsed.From)
                                                  : DecodeFile(std::move(bytes), {});
    // With no --linebreak the input's own line break is kept.
    const std::string& lineBreak = parsed.LineBreak.empty() ? decoded.LineBreak : parsed.LineBreak;
    const TEncodedText encoded = EncodeText(decoded.Text, parsed.To, lineBreak);
    // When characters would be lost, nothing is written and the output file is left as it was.
    if (encoded.Lost && !parsed.Lossy) {
        // A refusal, not a usage fault: no help hint.
        io.Err << "nolk-text: текст содержит символы, которых нет в кодировке " << parsed.To
               << ", и они будут утеряны; --lossy запишет вместо них \"?\"\n";
        return kExitUsage;
    }
    try {
        WriteFileAtomic(parsed.Files[1], encoded.Bytes);
    } catch (const std::exception& e) {
        // Any exception from the write becomes EToolIo, carrying kWriteError and the reason.
        throw EToolIo(WithReason(std::string(kWriteError), e));
    }
    return kExitOk;
}

} // namespace nolk
