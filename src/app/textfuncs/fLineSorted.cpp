// The sort options dialog.
#include "textfuncs/fLineSorted.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/uDialogResponder.h"
#include "textfuncs/uTextDialogs.h"

namespace nolk {

namespace {
// The helper makes any widget built from a caption and a parent, and names it. Captions are read
// as UTF-8 because they hold Cyrillic text; names are read as Latin-1.
template <class T> T* Named(QWidget* parent, const char* name, const char* caption) {
    auto* box = new T(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

// A captioned group of two boxes, one above the other.
template <class T>
QGroupBox* Group(QDialog* dialog, const char* caption, T*& first, const char* firstName,
                 const char* firstCaption, T*& second, const char* secondName,
                 const char* secondCaption) {
    // The new boxes are written through the reference parameters, so the caller's fields are set
    // before the group is returned. Both boxes are children of the group.
    auto* group = new QGroupBox(QString::fromUtf8(caption), dialog);
    auto* layout = new QVBoxLayout(group);
    first = Named<T>(group, firstName, firstCaption);
    second = Named<T>(group, secondName, secondCaption);
    layout->addWidget(first);
    layout->addWidget(second);
    return group;
}
} // namespace

TLineSortedFrm::TLineSortedFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("LineSortedFrm"));
    setWindowTitle(QStringLiteral("Сортировка"));
    auto* layout = new QVBoxLayout(this);
    // The two radio buttons share one group box as their parent, so Qt lets only one of them be
    // checked.
    layout->addWidget(Group(this, "Направление", rgDirection1, "rgDirection1", "от А до Я",
                            rgDirection2, "rgDirection2", "от Я до А"));
    layout->addWidget(Group(this, "Параметры", chkCaseSensitive, "chkCaseSensitive",
                            "Учитывать регистр", chkRemoveDupl, "chkRemoveDupl",
                            "Удалить дубликаты"));
    // Ascending is the default. If neither radio were checked, Options would report Descending.
    rgDirection1->setChecked(true);
    layout->addWidget(OkCancelButtons(*this));
    MakeFixedDialog(*this);
}

TSortOptions TLineSortedFrm::Options() const {
    TSortOptions options;
    // Descending follows only from the first radio, so any state where it is unchecked counts as
    // descending.
    options.Descending = !rgDirection1->isChecked();
    options.CaseSensitive = chkCaseSensitive->isChecked();
    options.RemoveDuplicates = chkRemoveDupl->isChecked();
    return options;
}

} // namespace nolk
