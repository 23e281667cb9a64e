// The records from which shapes, lines and brush marks are drawn, and the names of their types.
#pragma once

#include "drawing/objects/DrawingPath.h"

#include <QString>

namespace mirvala {

/// Colours are 0xRRGGBB; this value stands for a part that is not drawn.
inline constexpr int NO_COLOR = -1;

// The types are texts rather than enumerations because they travel in the drawing XML: a type that
// only another client knows must leave this one as it came.

namespace ShapeType {
inline const QString RECTANGLE = QStringLiteral("rectangle");
inline const QString SQUARE = QStringLiteral("square");
inline const QString OVAL = QStringLiteral("oval");
inline const QString CIRCLE = QStringLiteral("circle");

inline bool isRectangular(const QString& type)
{
    return type == RECTANGLE || type == SQUARE;
}

inline bool validType(const QString& type)
{
    return isRectangular(type) || type == OVAL || type == CIRCLE;
}
} // namespace ShapeType

namespace LineType {
inline const QString SOLID = QStringLiteral("solid");
inline const QString DASHED = QStringLiteral("dashed");
inline const QString DOTTED = QStringLiteral("dotted");

inline bool validType(const QString& type)
{
    return type == SOLID || type == DASHED || type == DOTTED;
}
} // namespace LineType

namespace BrushType {
inline const QString ROUND = QStringLiteral("round");
inline const QString DIAMOND = QStringLiteral("diamond");
} // namespace BrushType

// In all three records the path is relative to `position`, the place where the object was made.

struct ShapeDefinition {
    QString type = ShapeType::RECTANGLE;
    int strokeColor = NO_COLOR;
    int fillColor = NO_COLOR;
    double strokeAlpha = 1;
    double fillAlpha = 1;
    double strokeSize = 1;
    QPointF position = {};
    double width = 0;
    double height = 0;
    DrawingPath path = {};
};

struct LineDefinition {
    QString type = LineType::SOLID;
    int strokeColor = 0;
    double strokeAlpha = 1;
    double strokeSize = 1;
    QPointF position = {};
    double width = 0;
    double height = 0;
    DrawingPath path = {};
};

struct BrushDefinition {
    QString type = BrushType::ROUND;
    int color = 0;
    double alpha = 1;
    double size = 1;
    double blur = 0;
    QPointF position = {};

    /// The centre line of a round mark; the outline of any other.
    DrawingPath path = {};
};

} // namespace mirvala
