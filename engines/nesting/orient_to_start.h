// The turn-and-mirror that brings every outline to the starting corner and
// direction of the packing, and its inverse.
//
// Every operation works about the origin: turns in degrees (positive
// counter-clockwise), flip x maps x to -x, flip y maps y to -y.
//
//   corner | direction 0 | direction 1
//   0      | nothing     | turn +90, then flip x
//   1      | flip x      | turn -90
//   2      | turn 180    | turn +90, then flip y
//   3      | flip y      | turn +90
//
// A corner outside 0..3 changes nothing; a direction other than 0 counts as
// 1. The shape type needs rotate(const t_point&, double), flip_x() and
// flip_y() (polygons, circles, holes and simple shapes have them). Bounding
// boxes are not refreshed.
#pragma once

#include "foundation/point.h"

template <class T> void orient_to_start(T& shape, int corner, int direction)
{
    const t_point origin(0, 0);
    const bool d1 = direction != 0;
    switch (corner) {
    case 0:
        if (d1) {
            shape.rotate(origin, 90);
            shape.flip_x();
        }
        break;
    case 1:
        if (d1)
            shape.rotate(origin, -90);
        else
            shape.flip_x();
        break;
    case 2:
        if (d1) {
            shape.rotate(origin, 90);
            shape.flip_y();
        } else {
            shape.rotate(origin, 180);
        }
        break;
    case 3:
        if (d1)
            shape.rotate(origin, 90);
        else
            shape.flip_y();
        break;
    default:
        break;
    }
}

// Undoes orient_to_start for the same (corner, direction): the steps in
// reverse order, each one inverted.
template <class T> void orient_back_from_start(T& shape, int corner, int direction)
{
    const t_point origin(0, 0);
    const bool d1 = direction != 0;
    switch (corner) {
    case 0:
        if (d1) {
            shape.flip_x();
            shape.rotate(origin, -90);
        }
        break;
    case 1:
        if (d1)
            shape.rotate(origin, 90);
        else
            shape.flip_x();
        break;
    case 2:
        if (d1) {
            shape.flip_y();
            shape.rotate(origin, -90);
        } else {
            shape.rotate(origin, -180);
        }
        break;
    case 3:
        if (d1)
            shape.rotate(origin, -90);
        else
            shape.flip_y();
        break;
    default:
        break;
    }
}
