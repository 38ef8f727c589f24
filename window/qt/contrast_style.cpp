// SPDX-License-Identifier: MIT
#include "contrast_style.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// What a low-vision reader needs of an edge against what surrounds it.
constexpr double kEdgeContrast = 3;
// How far in from the control's outside its edge is looked for.
constexpr int kEdgeBand = 3;
// The focus ring: thick enough that, inside a one-pixel edge, its area is
// more than that of a two-pixel line round the whole control.
constexpr int kRingWidth = 3;

double Luminance(const QColor& colour) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool HasEdge(QStyle::PrimitiveElement element) {
    return element == QStyle::PE_FrameLineEdit || element == QStyle::PE_PanelButtonCommand;
}

// The text colour the palette pairs with the control's own background.
QColor TextOnControl(QStyle::PrimitiveElement element, const QPalette& palette) {
    return palette.color(element == QStyle::PE_FrameLineEdit ? QPalette::Text
                                                             : QPalette::ButtonText);
}

// A frame `width` pixels wide along the inside of `outer`.
void FillFrame(QPainter* painter, const QRect& outer, int width, const QColor& colour) {
    const QRect inner = outer.adjusted(width, width, -width, -width);
    painter->fillRect(QRect(outer.left(), outer.top(), outer.width(), width), colour);
    painter->fillRect(QRect(outer.left(), inner.bottom() + 1, outer.width(), width), colour);
    painter->fillRect(QRect(outer.left(), inner.top(), width, inner.height()), colour);
    painter->fillRect(QRect(inner.right() + 1, inner.top(), width, inner.height()), colour);
}

// The element as the style draws it without the focus, on the window's colour.
template <class Option>
QImage DrawnUnfocused(const QStyle* style, QStyle::PrimitiveElement element, const Option& option,
                      const QWidget* widget) {
    Option unfocused = option;
    unfocused.state &= ~QStyle::State_HasFocus;
    unfocused.rect = QRect(QPoint(0, 0), option.rect.size());
    QImage image(unfocused.rect.size(), QImage::Format_RGB32);
    image.fill(option.palette.color(QPalette::Window));
    QPainter painter(&image);
    style->drawPrimitive(element, &unfocused, &painter, widget);
    return image;
}

// The strongest contrast with the window within the band at the middle of
// each side; the weakest of the four.
double WeakestSide(const QImage& image, const QColor& window) {
    const int w = image.width();
    const int h = image.height();
    double weakest = 1e9;
    for (const auto& [start, step] :
         {std::pair{QPoint(0, h / 2), QPoint(1, 0)}, std::pair{QPoint(w - 1, h / 2), QPoint(-1, 0)},
          std::pair{QPoint(w / 2, 0), QPoint(0, 1)},
          std::pair{QPoint(w / 2, h - 1), QPoint(0, -1)}}) {
        double strongest = 1;
        for (int i = 0; i < kEdgeBand; ++i) {
            const QPoint p = start + i * step;
            if (image.rect().contains(p))
                strongest = std::max(strongest, Contrast(image.pixelColor(p), window));
        }
        weakest = std::min(weakest, strongest);
    }
    return weakest;
}

}  // namespace

ContrastStyle::ContrastStyle() : QProxyStyle(QApplication::style()->name()) {}

bool ContrastStyle::EdgeTooFaint(PrimitiveElement element, const QStyleOption& option,
                                 const QWidget* widget) const {
    // The style draws an element's edge in colours of the palette, so what it
    // drew once for a palette holds for every control and every paint.
    const auto key = std::pair{element, option.palette.cacheKey()};
    if (const auto known = too_faint_.find(key); known != too_faint_.end()) return known->second;
    return too_faint_[key] = MeasuredTooFaint(element, option, widget);
}

bool ContrastStyle::MeasuredTooFaint(PrimitiveElement element, const QStyleOption& option,
                                     const QWidget* widget) const {
    QImage drawn;
    if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(&option))
        drawn = DrawnUnfocused(baseStyle(), element, *button, widget);
    else if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(&option))
        drawn = DrawnUnfocused(baseStyle(), element, *frame, widget);
    else
        drawn = DrawnUnfocused(baseStyle(), element, option, widget);
    return WeakestSide(drawn, option.palette.color(QPalette::Window)) < kEdgeContrast;
}

void ContrastStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    // A button's focus is the ring drawn with its panel.
    if (element == PE_FrameFocusRect && qobject_cast<const QPushButton*>(widget) != nullptr) return;
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (!HasEdge(element) || option->rect.width() <= 2 * (kRingWidth + 1) ||
        option->rect.height() <= 2 * (kRingWidth + 1))
        return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    if (EdgeTooFaint(element, *option, widget))
        FillFrame(painter, option->rect, 1, option->palette.color(QPalette::WindowText));
    if (option->state & State_HasFocus)
        FillFrame(painter, option->rect.adjusted(1, 1, -1, -1), kRingWidth,
                  TextOnControl(element, option->palette));
    painter->restore();
}

void InstallContrastStyle() {
    if (qobject_cast<ContrastStyle*>(QApplication::style()) == nullptr)
        QApplication::setStyle(new ContrastStyle);  // the application keeps it
}
