#pragma once
// A panel with a lowered outer and a raised inner bevel, one pixel each: the
// frame of every room and of the garage and security panels.
#include <QFrame>

namespace hcgui {

class BevelPanel final : public QFrame {
    Q_OBJECT
public:
    explicit BevelPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace hcgui
