#pragma once
// A radio group of two items in two columns, without a caption. The user's
// change of selection is announced by Clicked(); a selection made from code
// announces nothing. The Tab key enters the group at its selected item;
// the arrow keys move within it.
#include <QButtonGroup>
#include <QGroupBox>
#include <QPointer>
#include <QRadioButton>

#include "core/seams/Controls.h"

namespace hcgui {

class RadioGroupBox final : public QGroupBox, public hc::RadioGroup {
    Q_OBJECT
public:
    RadioGroupBox(const QString& first, const QString& second, int selected, QWidget* parent);

    QRadioButton& Item(int index) { return index == 0 ? first_ : second_; }

    // hc::RadioGroup
    bool IsEnabled() const override { return isEnabled(); }
    void SetEnabled(bool enabled) override;
    int ItemIndex() const override { return buttons_.checkedId(); }
    void SetItemIndex(int index) override;

signals:
    // After the selection has moved to another item by the user's hand.
    void Clicked();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ItemToggled(int id, bool checked);
    // The group's description says which item is selected.
    void Describe();
    // Only the selected item is a Tab stop, as in any radio group.
    void UpdateTabStop();

    QRadioButton first_;
    QRadioButton second_;
    QButtonGroup buttons_;
    QPointer<QWidget> refocus_;
};

} // namespace hcgui
