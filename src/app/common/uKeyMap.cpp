// Key code tables.
#include "common/uKeyMap.h"

#include <QKeyEvent>
#include <QString>
#include <utility>

namespace nolk {

namespace {
// Pairs of a Qt key and its virtual-key code; each direction takes the first matching row, so
// where Qt keys share a code the earlier row wins going back: 0x09 gives Key_Tab, not Key_Backtab,
// and 0xBD gives Key_Minus, not Key_Underscore.
const std::pair<int, int> kNamedKeys[] = {
    {Qt::Key_Backspace, 0x08},
    {Qt::Key_Tab, 0x09},
    {Qt::Key_Backtab, 0x09},
    {Qt::Key_Return, 0x0D},
    {Qt::Key_Enter, 0x0D},
    {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},
    {Qt::Key_PageUp, 0x21},
    {Qt::Key_PageDown, 0x22},
    {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},
    {Qt::Key_Left, 0x25},
    {Qt::Key_Up, 0x26},
    {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},
    {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},
    {Qt::Key_Pause, 0x13},
    {Qt::Key_CapsLock, 0x14},
    {Qt::Key_Print, 0x2C},
    {Qt::Key_Semicolon, 0xBA},
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Comma, 0xBC},
    {Qt::Key_Minus, 0xBD},
    {Qt::Key_Period, 0xBE},
    {Qt::Key_Slash, 0xBF},
    {Qt::Key_QuoteLeft, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},
    {Qt::Key_Backslash, 0xDC},
    {Qt::Key_BracketRight, 0xDD},
    {Qt::Key_Apostrophe, 0xDE},
    {Qt::Key_Asterisk, 0x6A},
    {Qt::Key_Plus, 0x6B},
    // Shifted symbols of a US layout give back their key.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
    {Qt::Key_Underscore, 0xBD},
    {Qt::Key_Colon, 0xBA},
    {Qt::Key_Less, 0xBC},
    {Qt::Key_Greater, 0xBE},
    {Qt::Key_Question, 0xBF},
    {Qt::Key_AsciiTilde, 0xC0},
    {Qt::Key_BraceLeft, 0xDB},
    {Qt::Key_Bar, 0xDC},
    {Qt::Key_BraceRight, 0xDD},
    {Qt::Key_QuoteDbl, 0xDE},
};

// The Russian layout's letters by the Latin key they share a place with.
const char16_t kCyrillic[] = u"фисвуапршолдьтщзйкыегмцчня"; // A..Z
// Russian letters that sit on punctuation keys, each with that key's code, so the key reporting ж
// gives 0xBA, the same as Key_Semicolon.
const std::pair<char16_t, int> kCyrillicPunctuation[] = {{u'х', 0xDB}, {u'ъ', 0xDD}, {u'ж', 0xBA},
                                                         {u'э', 0xDE}, {u'б', 0xBC}, {u'ю', 0xBE},
                                                         {u'ё', 0xC0}};
} // namespace

int VirtualKeyOfQtKey(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return qtKey; // Qt's letter keys are their ASCII capitals, as are the virtual keys
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return qtKey;
    // Function keys run on from 0x70, so Key_F3 gives 0x72.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0x70 + (qtKey - Qt::Key_F1);
    for (const auto& [qt, vk] : kNamedKeys)
        if (qt == qtKey)
            return vk;
    // A key not matched so far is taken as a character: lowered, then looked up among the 26
    // letters, where index i gives 'A' + i, then among the punctuation letters.
    const QChar lower = QChar(char16_t(qtKey)).toLower();
    for (int i = 0; i < 26; ++i)
        if (kCyrillic[i] == lower.unicode())
            return 'A' + i;
    for (const auto& [letter, vk] : kCyrillicPunctuation)
        if (letter == lower.unicode())
            return vk;
    return 0;
}

int QtKeyOfVirtualKey(int vk) {
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
        return vk;
    // Reverse of the function-key rule: 0x70..0x87 covers F1..F24.
    if (vk >= 0x70 && vk <= 0x87)
        return Qt::Key_F1 + (vk - 0x70);
    // Pad codes give the plain Qt key, so a keypad 5 stored as 0x65 comes back as Key_5 and its
    // keypad origin is lost.
    if (vk >= 0x60 && vk <= 0x69)
        return Qt::Key_0 + (vk - 0x60); // numeric pad digits
    if (vk == 0x6D)
        return Qt::Key_Minus;
    if (vk == 0x6E)
        return Qt::Key_Period;
    if (vk == 0x6F)
        return Qt::Key_Slash;
    for (const auto& [qt, code] : kNamedKeys)
        if (code == vk)
            return qt;
    return 0;
}

QKeySequence ShortCutToKeySequence(TShortCut word) {
    // Only the low byte holds the key; the modifier bits above it are tested separately below.
    const int key = QtKeyOfVirtualKey(word & 0xFF);
    // A zero word, or a key code with no Qt key, yields an empty sequence.
    if (word == 0 || key == 0)
        return {};
    int modifiers = 0;
    if (word & scShift)
        modifiers |= Qt::SHIFT;
    if (word & scCtrl)
        modifiers |= Qt::CTRL;
    if (word & scAlt)
        modifiers |= Qt::ALT;
    return QKeySequence(key | modifiers);
}

TShortCut ShortCutOfKeyEvent(const QKeyEvent& event) {
    const int key = event.key();
    // Modifier presses on their own, Meta included, give 0.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta)
        return 0;
    int vk = VirtualKeyOfQtKey(key);
    if (vk == 0)
        return 0;
    // Keys of the numeric pad keep their own codes.
    if (event.modifiers() & Qt::KeypadModifier) {
        // With the keypad flag, digits and three operators move to pad codes: keypad 7 becomes
        // 0x60 + 7 = 0x67, while keypad Plus and Asterisk keep 0x6B and 0x6A from the table.
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            vk = 0x60 + (key - Qt::Key_0);
        else if (key == Qt::Key_Minus)
            vk = 0x6D;
        else if (key == Qt::Key_Period)
            vk = 0x6E;
        else if (key == Qt::Key_Slash)
            vk = 0x6F;
    }
    TShortCut word = TShortCut(vk);
    // Backtab gets the Shift bit even when the modifier is not reported, so it is stored as 0x09
    // plus Shift.
    if (event.modifiers() & Qt::ShiftModifier || key == Qt::Key_Backtab)
        word |= scShift;
    if (event.modifiers() & Qt::ControlModifier)
        word |= scCtrl;
    if (event.modifiers() & Qt::AltModifier)
        word |= scAlt;
    return word;
}

} // namespace nolk
