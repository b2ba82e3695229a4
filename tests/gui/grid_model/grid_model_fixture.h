// What the row-model tests share: the English texts, the start-up column
// indices and a part maker.
#pragma once

#include <gtest/gtest.h>

#include "data/interface_defaults.h"
#include "data/part.h"
#include "gui/grid_model/grid_rows.h"
#include "lang/ui_text.h"

class t_grid_model_fixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        load_texts_english();
        init_column_indices(settings);
        parts = parts_grid_columns(settings.parts_columns[0]);
        stock = stock_grid_columns(settings.stock_columns[0]);
    }

    t_interface_settings settings;
    t_grid_columns parts{};
    t_grid_columns stock{};
};

inline t_part make_part(double length, double width, int quantity, const char* label = "")
{
    t_part part;
    part.length = length;
    part.width = width;
    part.quantity = quantity;
    part.label = label;
    return part;
}
