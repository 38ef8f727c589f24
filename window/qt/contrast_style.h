// SPDX-License-Identifier: MIT
#pragma once

#include <QPalette>
#include <QProxyStyle>
#include <map>
#include <utility>

// The desktop's style, with the edges of entry boxes and buttons and their
// focus drawn so that a pupil with low vision sees them, in any palette:
// - an edge that the style draws fainter than 3:1 against the window (Fusion
//   always does) is drawn again in the window's text colour;
// - the control with the focus gets a ring 3 pixels thick just inside its
//   edge, in the text colour of its own background (the boxes' text on their
//   base, the buttons' text on the button), in place of the style's own
//   focus frame.
// Every colour comes from the palette; the rest of the style's look stays.
class ContrastStyle : public QProxyStyle {
    Q_OBJECT

public:
    // A proxy of the style the application uses now.
    ContrastStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

private:
    // Whether the style's own edge of the element, drawn in that palette,
    // stands out less than 3:1 from the window on some side: measured on
    // the element drawn apart the first time, then known.
    bool EdgeTooFaint(PrimitiveElement element, const QStyleOption& option,
                      const QWidget* widget) const;
    bool MeasuredTooFaint(PrimitiveElement element, const QStyleOption& option,
                          const QWidget* widget) const;

    mutable std::map<std::pair<PrimitiveElement, qint64>, bool> too_faint_;
};

// Makes a ContrastStyle the application's style, for every box and button of
// its windows and dialogs; safe to call again.
void InstallContrastStyle();
