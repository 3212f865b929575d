#!/usr/bin/env python3
# Writes the golden files once: <cp>.txt in each code page of the menu, <cp>.utf8 its text
# (LF between lines, no final break) and index.txt with each file's line-break name.
# The bytes come from iconv (Python's codec for 720, which iconv lacks), not from the program.
import os
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))

RU = "Съешь же ещё этих мягких французских булок, да выпей чаю.\nЁЛКА: 100 рублей (ok)"
RU_LOWER = "съешь же ещё этих мягких французских булок, да выпей чаю.\nёлка: 100 рублей (ok)"
GREEK = "Ξεσκεπάζω την ψυχοφθόρα βδελυγμία.\nΓΕΙΑ ΣΟΥ: 42 (ok)"
HEBREW = "שלום עולם, מה שלומך?\nשורה 2: 42 (ok)"
ARABIC = "مرحبا بالعالم، كيف حالك؟\nسطر 2: 42 (ok)"
ARABIC_720 = "مرحبا بالعالم كيف حالك\nسطر 2: 42 (ok)"
BALTIC = "Ąžuolas ėjo į šilą, ūkininkas čia.\nŲ Ę Į Ū Ž Š Č: 42 (ok)"
CENTRAL = "Zażółć gęślą jaźń. Příliš žluťoučký kůň.\nŁÓDŹ, ŘÍJEN: 42 (ok)"
TURKISH = "Pijamalı hasta yağız şoföre çabucak güvendi.\nİSTANBUL, ĞŞ: 42 (ok)"
LATIN3 = "Pijamalı hasta yağız şoföre çabucak güvendi.\nĉu ĝi ĥoru ĵaŭde ŝanĝiĝos: 42 (ok)"
WESTERN = "Ça va? Größe, naïve café, ½ £ ¿sí?\nÉLÈVE: 42 (ok)"
PORTUGUESE = "Não, coração e ação à vista.\nÇÃO: 42 (ok)"
CANADIAN = "Ça va? Élève, être, naïve.\nÀ BIENTÔT: 42 (ok)"
ICELANDIC = "Þórður ðæ á Íslandi.\nÞÓR: 42 (ok)"
NORDIC = "Blåbærsyltetøy på brødet.\nÆ Ø Å: 42 (ok)"

# code page, iconv name, text, line-break name
FILES = [
    (65001, "UTF-8", "Привет, 世界! Ça va? 😀\nвторая строка", "UNIX"),
    (650012, "UTF-8", "Привет, 世界! Ça va? 😀\nвторая строка", "DOS"),
    (1200, "UTF-16LE", "Привет, 世界! Ça va? 😀\nвторая строка", "DOS"),
    (1201, "UTF-16BE", "Привет, 世界! Ça va? 😀\nвторая строка", "MAC"),
    (28596, "ISO-8859-6", ARABIC, "DOS"),
    (720, None, ARABIC_720, "DOS"),
    (1256, "CP1256", ARABIC, "DOS"),
    (28594, "ISO-8859-4", BALTIC, "DOS"),
    (28603, "ISO-8859-13", BALTIC, "DOS"),
    (775, "CP775", BALTIC, "DOS"),
    (1257, "CP1257", BALTIC, "DOS"),
    (28595, "ISO-8859-5", RU, "UNIX"),
    (20866, "KOI8-R", RU_LOWER, "UNIX"),
    (21866, "KOI8-U", RU + "\nҐанок, їжак, єнот, і все", "UNIX"),
    (10007, "MS-MAC-CYRILLIC", RU, "MAC"),
    (855, "CP855", RU, "DOS"),
    (866, "CP866", RU + "\n╔══╗ №5", "DOS"),
    (1251, "CP1251", RU + "\n№5 «ёлка» — €", "DOS"),
    (852, "CP852", CENTRAL, "DOS"),
    (1250, "CP1250", CENTRAL, "DOS"),
    (950, "CP950", "中文測試：你好，世界。\n第二行 (ok)", "DOS"),
    (936, "CP936", "中文测试：你好，世界。\n第二行 (ok)", "DOS"),
    (28592, "ISO-8859-2", CENTRAL, "UNIX"),
    (28597, "ISO-8859-7", GREEK, "DOS"),
    (737, "CP737", GREEK, "DOS"),
    (869, "CP869", GREEK, "DOS"),
    (1253, "CP1253", GREEK, "DOS"),
    (28598, "ISO-8859-8", HEBREW, "DOS"),
    (862, "CP862", HEBREW, "DOS"),
    (1255, "CP1255", HEBREW, "DOS"),
    (932, "CP932", "日本語のテキスト、カタカナとｶﾀｶﾅ。\n二行目 (ok)", "DOS"),
    (949, "CP949", "안녕하세요, 세계! 똠방각하\n둘째 줄 (ok)", "DOS"),
    (51949, "EUC-KR", "안녕하세요, 세계!\n둘째 줄 (ok)", "DOS"),
    (861, "CP861", ICELANDIC, "DOS"),
    (865, "CP865", NORDIC, "DOS"),
    (28593, "ISO-8859-3", LATIN3, "DOS"),
    (28599, "ISO-8859-9", TURKISH, "DOS"),
    (857, "CP857", TURKISH, "DOS"),
    (1254, "CP1254", TURKISH, "DOS"),
    (28591, "ISO-8859-1", WESTERN, "DOS"),
    (28605, "ISO-8859-15", WESTERN.replace("½", "€") + "\nœ Š ž Ÿ", "DOS"),
    (850, "CP850", WESTERN, "DOS"),
    (858, "CP858", WESTERN + " €", "DOS"),
    (860, "CP860", PORTUGUESE, "DOS"),
    (863, "CP863", CANADIAN, "DOS"),
    (1252, "CP1252", WESTERN + "\n“quotes” — € œ Š", "UNIX"),
]

BREAKS = {"DOS": "\r\n", "UNIX": "\n", "MAC": "\r"}
MARKS = {1200: b"\xff\xfe", 1201: b"\xfe\xff", 650012: b"\xef\xbb\xbf"}


def encode(text, name, codepage):
    if name is None:
        return text.encode("cp%d" % codepage)
    run = subprocess.run(["iconv", "-f", "UTF-8", "-t", name], input=text.encode("utf-8"),
                         capture_output=True, check=True)
    return run.stdout


def main():
    index = []
    for codepage, name, text, linebreak in FILES:
        data = MARKS.get(codepage, b"") + encode(text.replace("\n", BREAKS[linebreak]), name, codepage)
        with open(os.path.join(HERE, "%d.txt" % codepage), "wb") as f:
            f.write(data)
        with open(os.path.join(HERE, "%d.utf8" % codepage), "wb") as f:
            f.write(text.encode("utf-8"))
        index.append("%d %s\n" % (codepage, linebreak))
    with open(os.path.join(HERE, "index.txt"), "w") as f:
        f.writelines(index)


main()
