// Plain value records of the display list's module: a point, a size and a
// box in model units. Each default-constructs to zeros.
#pragma once

struct t_drawing_point {
    double x;
    double y;

    t_drawing_point() : x(0), y(0) {}
    t_drawing_point(double x_, double y_) : x(x_), y(y_) {}
};

struct t_drawing_size {
    double width;
    double height;

    t_drawing_size() : width(0), height(0) {}
    t_drawing_size(double width_, double height_) : width(width_), height(height_) {}
};

// The corner with the smaller coordinates, then the one with the larger.
struct t_drawing_box {
    double min_x;
    double min_y;
    double max_x;
    double max_y;

    t_drawing_box() : min_x(0), min_y(0), max_x(0), max_y(0) {}
};
