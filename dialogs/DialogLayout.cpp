/*
 * Helpers that create and place dialog controls at fixed pixel positions, so that the dialogs
 * share sizes, object names and label links. The larger ones are built from the smaller:
 * PlaceUpDown uses PlaceEdit, and PlaceAlignmentRows uses PlaceLabel and PlaceList. Controls are
 * created with `parent`, which owns and deletes them. The value lists' texts come from the model
 * and are translated when a list is filled.
 */
#include "dialogs/DialogLayout.h"

#include "dialogs/SpinButtons.h"
#include "model/Alignment.h"
#include "model/TableAttributes.h"
#include "qt/QtText.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace cq {

namespace {

// The items of the core's value lists, each marked once for translation: the lists show them in
// the interface's language.
constexpr std::string_view kValueListTexts[] = {
    QT_TRANSLATE_NOOP("ValueList", "無指定"),
    QT_TRANSLATE_NOOP("ValueList", "左寄せ"),
    QT_TRANSLATE_NOOP("ValueList", "中央寄せ"),
    QT_TRANSLATE_NOOP("ValueList", "右寄せ"),
    QT_TRANSLATE_NOOP("ValueList", "均等"),
    QT_TRANSLATE_NOOP("ValueList", "上寄せ"),
    QT_TRANSLATE_NOOP("ValueList", "下寄せ"),
    QT_TRANSLATE_NOOP("ValueList", "ﾍﾞｰｽﾗｲﾝ"),
    QT_TRANSLATE_NOOP("ValueList", "なし"),
    QT_TRANSLATE_NOOP("ValueList", "上のみ"),
    QT_TRANSLATE_NOOP("ValueList", "下のみ"),
    QT_TRANSLATE_NOOP("ValueList", "上下"),
    QT_TRANSLATE_NOOP("ValueList", "左と上下"),
    QT_TRANSLATE_NOOP("ValueList", "右と上下"),
    QT_TRANSLATE_NOOP("ValueList", "左右"),
    QT_TRANSLATE_NOOP("ValueList", "四方"),
    QT_TRANSLATE_NOOP("ValueList", "ｸﾞﾙｰﾌﾟ間に線引き"),
    QT_TRANSLATE_NOOP("ValueList", "行間"),
    QT_TRANSLATE_NOOP("ValueList", "列間"),
    QT_TRANSLATE_NOOP("ValueList", "格子状"),
};

// Compares by text and runs at compile time, so an item added to a model list without an entry
// above stops the build instead of showing up untranslated.
template <std::size_t size>
constexpr bool EveryItemMarked(const std::array<std::string_view, size>& items) {
    return std::ranges::all_of(items, [](std::string_view item) {
        return std::ranges::find(kValueListTexts, item) != std::end(kValueListTexts);
    });
}
static_assert(EveryItemMarked(kHorizontalAlignItems) && EveryItemMarked(kVerticalAlignItems) &&
                  EveryItemMarked(kFrameItems) && EveryItemMarked(kRulesItems),
              "an item of a value list has no text for the translators");

} // namespace

// Links each control to the one before it: {a, b, c} gives a to b, then b to c. Fewer than two
// controls link nothing.
void SetTabOrder(std::initializer_list<QWidget*> controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (previous) {
            QWidget::setTabOrder(previous, control);
        }
        previous = control;
    }
}

QLabel* PlaceLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Plain text keeps a caption that contains tags from being shown as rich text.
    label->setTextFormat(Qt::PlainText);
    label->move(left, top);
    // The size follows the text, so a translated caption of another length is not cut off at a
    // fixed width.
    label->adjustSize();
    return label;
}

void Place(QWidget* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
}

QPushButton* PlaceButton(QWidget* parent, const char* name, const QString& text, int left,
                         int top) {
    auto* button = new QPushButton(text, parent);
    // Qt makes push buttons in a dialog auto-default, which lets the focused one take the Enter
    // key; this turns that off.
    button->setAutoDefault(false);
    button->setDefault(false);
    Place(button, name, left, top, 75, 25);
    return button;
}

QLineEdit* PlaceEdit(QWidget* parent, const char* name, QLabel* label, int left, int top,
                     int width) {
    auto* edit = new QLineEdit(parent);
    Place(edit, name, left, top, width, 20);
    // As the label's buddy, the field gets the focus when the label's shortcut key is pressed.
    label->setBuddy(edit);
    return edit;
}

// Hands back two controls: the field through `edit`, the spinner as the result. They touch: at
// left 100 the field covers 100 to 141 and the spinner, 15 wide, starts at 141.
SpinButtons* PlaceUpDown(QWidget* parent, QLineEdit*& edit, const char* editName, const char* name,
                         QLabel* label, int left, int top) {
    edit = PlaceEdit(parent, editName, label, left, top, 41);
    auto* upDown = new SpinButtons(edit, parent);
    Place(upDown, name, left + 41, top, 15, 20);
    // Unnamed, the spinner would take the title of a group box it lies in.
    upDown->setAccessibleName(label->text());
    return upDown;
}

QComboBox* PlaceList(QWidget* parent, const char* name, QLabel* label,
                     std::span<const std::string_view> items, int left, int top, int width) {
    auto* list = new QComboBox(parent);
    // Items are added in the order given, so a list's current index is the position in `items`.
    // The context "ValueList" must be the one the texts were marked with, or no translation is
    // found.
    for (const std::string_view item : items) {
        // The core's items are string literals, so each ends where its view does.
        list->addItem(QCoreApplication::translate("ValueList", item.data()));
    }
    // Lets the opened list show all its items without scrolling.
    list->setMaxVisibleItems(static_cast<int>(items.size()));
    Place(list, name, left, top, width, 20);
    label->setBuddy(list);
    // Its label's text as its name, where the platform names a list by it rather than by the
    // item it shows (not on Linux, where the label reaches assistive technology as the list's
    // labelled-by relation).
    list->setAccessibleName(label->text());
    return list;
}

// Places two rows 32 pixels apart, each label 4 pixels below the top of its list. The object names
// are fixed, so calling this twice for one parent would give two controls the same name.
AlignmentLists PlaceAlignmentRows(QWidget* parent, const QString& horizontalCaption,
                                  const QString& verticalCaption, int listWidth) {
    QLabel* horizontalLabel = PlaceLabel(parent, "horizontalLabel", horizontalCaption, 16, 52);
    QComboBox* horizontal = PlaceList(parent, "horizontalList", horizontalLabel,
                                      kHorizontalAlignItems, 112, 48, listWidth);
    QLabel* verticalLabel = PlaceLabel(parent, "verticalLabel", verticalCaption, 16, 84);
    return {horizontal, PlaceList(parent, "verticalList", verticalLabel, kVerticalAlignItems, 112,
                                  80, listWidth)};
}

} // namespace cq
