// What the two search dialogs share: the insert menus' pieces and the word at the caret.
#include "search/uSearchPieces.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <Qsci/qsciscintilla.h>

namespace nolk {

namespace {

// Empty entries have no name and become separators. Back counts characters from the end: "[]" with
// 1 leaves the caret between the brackets, and the four characters "{,\}" with 3 leave it just
// after "{".
constexpr TPiece kRegExpPieces[] = {
    {"mAnyCharacter", "Любой символ", ".", 0},
    {"mCharacterInsideRange", "Класс символов", "[]", 1},
    {"mCharacterOutsideRange", "Символ вне диапазона", "[^]", 1},
    {},
    {"mStartOfLine", "Начало строки", "^", 0},
    {"mEndOfLine", "Конец строки", "$", 0},
    {},
    {"mMatchZeroOrMore", "Повтор 0 раз или более", "*", 0},
    {"mMatchOneOrMore", "Повтор 1 раз или более", "+", 0},
    {"mMatchNtimes", "Соответствует n", "{}", 1},
    {"mMatchNtoMtimes", "Соответствует n до m", "{,\\}", 3},
    {},
    {"mAlphanumeric", "Алфавитно-цифровой", "\\w", 0},
    {"mNonAlphanumeric", "Не алфавитно-цифровой", "\\W", 0},
    {"mNumber", "Одна цифра", "\\d", 0},
    {"mNonNumeric", "Одна не цифра", "\\D", 0},
    {},
    {"mAnySpace", "Один пробел", "\\s", 0},
    {"mNonSpace", "Один не пробел", "\\S", 0},
};

// No separators here, so each tag equals the entry's index.
constexpr TPiece kEscapePieces[] = {
    {"mBackslash", "Слэш", "\\\\", 0},
    {"mNewLine", "Новая строка", "\\n", 0},
    {"mTabulator", "Символ табуляции", "\\t", 0},
    {"mLineFeed", "Перевод строки", "\\f", 0},
    {"mCarriageReturn", "Возврат каретки", "\\r", 0},
};

} // namespace

std::span<const TPiece> RegExpPieces() {
    return kRegExpPieces;
}
std::span<const TPiece> EscapePieces() {
    return kEscapePieces;
}

// Only named pieces count and tag reaches 0 at the wanted one: in the regular-expression list tag
// 3 skips the separator and gives "^". A tag past the end or below zero never reaches 0 here and
// gives nullptr.
const TPiece* PieceOf(std::span<const TPiece> pieces, int tag) {
    for (const TPiece& piece : pieces)
        if (piece.Name && tag-- == 0)
            return &piece;
    return nullptr;
}

// Tags are numbered the same way PieceOf counts them, so the tag a click passes finds its piece
// again.
void FillPieceMenu(QMenu* menu, std::span<const TPiece> pieces, std::function<void(int)> click) {
    int tag = 0;
    for (const TPiece& piece : pieces) {
        if (!piece.Name) {
            menu->addSeparator();
            continue;
        }
        QAction* item = menu->addAction(QString::fromUtf8(piece.Caption) + QLatin1Char('\t') +
                                        QString::fromUtf8(piece.Text));
        item->setObjectName(QString::fromLatin1(piece.Name));
        item->setData(tag);
        // Each handler holds its own copy of click and of the tag.
        QObject::connect(item, &QAction::triggered, menu, [click, tag] { click(tag); });
        ++tag;
    }
}

void InsertPiece(QComboBox* combo, const TPiece& piece) {
    // The line edit's insert replaces its selection.
    combo->lineEdit()->insert(QString::fromUtf8(piece.Text));
    // Moves without selecting.
    combo->lineEdit()->cursorBackward(false, piece.Back);
    combo->setFocus();
}

// A null editor gives an empty string.
QString WordAtCaret(QsciScintilla* editor) {
    if (editor == nullptr)
        return {};
    using Sci = QsciScintillaBase;
    const long caret = editor->SendScintilla(Sci::SCI_GETCURRENTPOS);
    const long start = editor->SendScintilla(Sci::SCI_WORDSTARTPOSITION, caret, 1L);
    const long end = editor->SendScintilla(Sci::SCI_WORDENDPOSITION, caret, 1L);
    // Positions are the editor's bytes; a caret outside a word gives start equal to end and an
    // empty string.
    return editor->text(int(start), int(end));
}

} // namespace nolk
