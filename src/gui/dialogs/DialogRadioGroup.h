#pragma once
// A captioned radio group with its items in columns, filled down each
// column first. The user's change of selection is announced by Clicked(); a
// selection made from code announces nothing, and the group can also show
// no selection at all. The Tab key enters the group at its selected item
// (the first while none is); the arrow keys move within it.
#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

#include <vector>

class QRadioButton;

namespace hcgui {

class DialogRadioGroup final : public QGroupBox {
    Q_OBJECT
public:
    DialogRadioGroup(const QString& caption, const QStringList& items, int columns, QWidget* parent);

    int ItemCount() const { return static_cast<int>(items_.size()); }
    QRadioButton& Item(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    // -1 while no item is selected.
    int ItemIndex() const { return buttons_.checkedId(); }
    // From code: -1 clears the selection.
    void SetItemIndex(int index);
    // Puts the items right after previous in the window's tab order and
    // returns the last of them, for the control that follows the group.
    QWidget* FollowInTabOrder(QWidget* previous);

signals:
    // After the user has moved the selection to the item.
    void Clicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void ArrangeItems();
    void UpdateTabStop();

    std::vector<QRadioButton*> items_;
    QButtonGroup buttons_;
    int columns_;
};

} // namespace hcgui
