// The code-page menu table.
#include "core/documents/uCodePageMenu.h"

namespace nolk {

// Built once; these four entries are searched first by CodePageCaption and listed first by
// MenuCodePages.
const std::vector<TCodePageEntry>& UnicodeCodePages() {
    static const std::vector<TCodePageEntry> entries = {{"UTF-8", cpUTF8},
                                                        {"UTF-8 BOM", cpUTF8BOM},
                                                        {"UTF-16 LE", cpUTF16LE},
                                                        {"UTF-16 BE", cpUTF16BE}};
    return entries;
}

// Stored dialog indices point into this order: inserting or moving a category changes what an
// existing index means, while appending one keeps them.
const std::vector<TCodePageCategory>& CodePageCategories() {
    // "MAC" in Cyrillic is Mac Cyrillic (10007); 20880 would be an EBCDIC page nobody means here.
    static const std::vector<TCodePageCategory> categories = {
        {"Арабский", {{"ISO 8859-6", 28596}, {"OEM 720", 720}, {"WIN 1256", 1256}}},
        {"Балтийский",
         {{"ISO 8859-4", 28594}, {"ISO 8859-13", 28603}, {"OEM 775", 775}, {"WIN 1257", 1257}}},
        {"Кириллица",
         {{"ISO 8859-5", 28595},
          {"KOI8-R", 20866},
          {"KOI8-U", 21866},
          {"MAC", 10007},
          {"OEM 855", 855},
          {"OEM 866", 866},
          {"WIN 1251", 1251}}},
        {"Центрально-Европейский", {{"OEM 852", 852}, {"WIN 1250", 1250}}},
        {"Китайский", {{"BIG 5", 950}, {"GB 2312", 936}}},
        {"Восточно-Европейский", {{"ISO 8859-2", 28592}}},
        {"Греческий",
         {{"ISO 8859-7", 28597}, {"OEM 737", 737}, {"OEM 869", 869}, {"WIN 1253", 1253}}},
        {"Иврит", {{"ISO 8859-8", 28598}, {"OEM 862", 862}, {"WIN 1255", 1255}}},
        {"Японский", {{"SHIFT-JIS", 932}}},
        {"Корейский", {{"WIN 949", 949}, {"EUC-KR", 51949}}},
        {"Северо-Европейский", {{"OEM 861", 861}, {"OEM 865", 865}}},
        {"Турецкий",
         {{"ISO 8859-3", 28593}, {"ISO 8859-9", 28599}, {"OEM 857", 857}, {"WIN 1254", 1254}}},
        {"Западно-Европейский",
         {{"ISO 8859-1", 28591},
          {"ISO 8859-15", 28605},
          {"OEM 850", 850},
          {"OEM 858", 858},
          {"OEM 860", 860},
          {"OEM 863", 863},
          {"WIN 1252", 1252}}},
    };
    return categories;
}

// Zero returns empty at once; otherwise the Unicode entries are searched before the categories in
// order, and the first match wins. Any unlisted page also gives empty, and the returned view
// points into the static tables.
std::string_view CodePageCaption(int codePage) {
    if (codePage == 0)
        return {};
    for (const TCodePageEntry& entry : UnicodeCodePages())
        if (entry.CodePage == codePage)
            return entry.Caption;
    for (const TCodePageCategory& category : CodePageCategories())
        for (const TCodePageEntry& entry : category.Entries)
            if (entry.CodePage == codePage)
                return entry.Caption;
    return {};
}

// Builds a fresh vector on each call, with the four Unicode pages followed by each category's
// entries in menu order; a page listed twice appears twice.
std::vector<int> MenuCodePages() {
    std::vector<int> pages;
    for (const TCodePageEntry& entry : UnicodeCodePages())
        pages.push_back(entry.CodePage);
    for (const TCodePageCategory& category : CodePageCategories())
        for (const TCodePageEntry& entry : category.Entries)
            pages.push_back(entry.CodePage);
    return pages;
}

} // namespace nolk
