#include "engines/sheet/sheet_parameters.h"

t_sheet_parameters::t_sheet_parameters()
    : cutter_thickness(0),
      minimal_break_width(0),
      minimal_break_length(0),
      optimization_level(100),
      cut_all_strips_first(0),
      first_direction_multi_stages(0),
      size_tolerance(0),
      maximal_cut_length(7000),
      minimal_useful_size(0),
      number_of_stages(0),
      only_pieces_of_the_same_size_in_a_strip(0),
      single_piece_strips(0),
      waste_type(0),
      which_optimization_engine(0),
      random_seed(0)
{
}
