#pragma once
// Colours that a description's keys give a control (a label's font colour, a
// tree's selection colour, a link's blue).
//
// A skin is a style sheet on the window. Whenever a sheet is set there (every
// screen built on the window sets its form's skin), Qt polishes each control
// again and resets its palette to the one it had before the first sheet, so key
// colours given after that would be lost. KeepColour sets the colour now and
// puts it back after every such polish.

#include <QColor>
#include <QPalette>

class QWidget;

namespace folio {

// Sets `role` to `colour` in every colour group of the widget's palette, and keeps it.
void KeepColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour);
// The same for one colour group.
void KeepColour(QWidget& widget, QPalette::ColorGroup group, QPalette::ColorRole role, const QColor& colour);

}  // namespace folio
