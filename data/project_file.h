#pragma once

#include <cstdint>

#include "foundation/list.h"
#include "foundation/own_string.h"

struct t_parts_list;
struct t_stock_list;
struct t_technical_parameters;
struct t_sheet_bar_list;
struct t_linear_material_list;
struct t_sheet_result_list;
struct t_project_info;
struct t_interface_settings_data;
struct t_adhesive_label_settings;

// Project files: one XML document with the root "data" holding, in this order,
// "parts", "stock", "materials"/"rectangular", "technical_parameters",
// "interface_settings" (with "adhesive_labels"), "results" ("rectangular" with
// one "sheet" per 2-D layout, "linear" with one "bar" per 1-D bar) and the
// project information ("demand_file_name" ... "comments") directly in "data".
//
// The 1-D result list is a t_list of owned t_bar pointers and the true-shape
// result list a t_list of owned t_true_shape_sheet pointers: the readers
// destroy the entries they drop.

// Writes the sections whose argument is given (every argument after the path
// may be null). The technical parameters are written with all their
// sections (linear, rectangular, true shape with the DXF import values), so
// that what the user set survives also before the first run of an engine.
// "adhesive_labels" is written inside "interface_settings" when at least one
// label record is given. "results" is written only when the 2-D list holds a
// layout, the 1-D list a bar or the true-shape list a sheet; the true-shape
// sheets go to results/true_shape/sheet_true_shape. Numbers under the "C"
// numeric locale. Answers whether the file was written completely; a failed
// save leaves an existing file as it was.
bool save_project_file(const char* path, const t_parts_list* parts, const t_stock_list* stock,
                       const t_technical_parameters* parameters, const t_sheet_bar_list* materials,
                       const t_sheet_result_list* sheets, const t_list* bars, const t_project_info* info,
                       const t_interface_settings_data* interface_settings,
                       const t_adhesive_label_settings* demand_labels,
                       const t_adhesive_label_settings* inventory_labels, const t_list* true_shape_sheets = nullptr);

// Reads the chosen sections. False, changing nothing, when the file cannot be
// read or parsed or has no "data" element. Otherwise, under the "C" numeric
// locale: a chosen parts or stock list is emptied and filled from its section
// when present; chosen technical parameters are read over the record when
// the section is present; chosen interface settings are read when present,
// with the label records that are given from "adhesive_labels"; a given and
// chosen material list is emptied and read when "materials" is present; the
// given result lists are emptied whatever their flags say and refilled from
// "results" when chosen (the true-shape sheets, a list of owned
// t_true_shape_sheet, from results/true_shape); the project information is
// read when given. A chosen section whose target is null is skipped. Answers
// true.
bool load_project_file(const char* path, t_parts_list* parts, bool with_parts, t_stock_list* stock,
                       bool with_stock, t_technical_parameters* parameters, bool with_parameters,
                       t_sheet_bar_list* materials, bool with_materials, t_sheet_result_list* sheets,
                       bool with_sheets, t_list* bars, bool with_bars, t_interface_settings_data* interface_settings,
                       bool with_interface, t_adhesive_label_settings* demand_labels,
                       t_adhesive_label_settings* inventory_labels, t_project_info* info,
                       t_list* true_shape_sheets = nullptr, bool with_true_shape_sheets = false);

// Tells which sections a project file holds. Every flag output that is given
// is set to 0 first, then to 1 for: "parts", "stock", "technical_parameters",
// "results"; "materials" / "rectangular", "linear", "edge_bands",
// "extra_components"; "products". The comments output becomes the text of
// data/comments, "" when there is none. False when the file cannot be read
// or parsed or has no "data" element (the comments are then left alone).
bool probe_project_file(const char* path, uint8_t* has_parts, uint8_t* has_stock, uint8_t* has_parameters,
                        uint8_t* has_results, uint8_t* has_materials, uint8_t* has_linear_materials,
                        uint8_t* has_edge_bands, uint8_t* has_extra_components, uint8_t* has_products,
                        t_string* comments);

// --- Offered variants.

// "data" with "parts" only; the save sets the list's saved flag to its answer.
bool save_project_parts_file(const char* path, t_parts_list& parts);
// Empties the list, reads data/parts when present and marks the list saved.
// False, changing nothing, when the file does not parse or has no "data".
bool load_project_parts_file(const char* path, t_parts_list& parts);

// Parts and stock in their true-shape row forms, "materials"/"rectangular",
// "technical_parameters" (rectangular and true-shape sections),
// "interface_settings" with the label records, and with `with_results`
// "results" holding the 2-D sheets (reduced piece form), the bars and
// "true_shape" with one "sheet_true_shape" per true-shape sheet; then the
// project information. Parts, stock and parameters are written only when
// chosen and given.
bool save_project_file_true_shape(const char* path, const t_parts_list* parts, bool with_parts,
                                  const t_stock_list* stock, bool with_stock, const t_sheet_bar_list* materials,
                                  const t_technical_parameters* parameters, bool with_parameters,
                                  const t_sheet_result_list* sheets, const t_list* bars,
                                  const t_list* true_shape_sheets, bool with_results, const t_project_info* info,
                                  const t_interface_settings_data* interface_settings,
                                  const t_adhesive_label_settings* demand_labels,
                                  const t_adhesive_label_settings* inventory_labels);

// Parts and stock in their linear row forms, "materials"/"linear",
// "technical_parameters" (linear section), "interface_settings" with the
// label records, "results"/"linear" with the bars, the project information.
bool save_project_file_linear(const char* path, const t_parts_list* parts, const t_stock_list* stock,
                              const t_linear_material_list* materials, const t_technical_parameters* parameters,
                              const t_list* bars, const t_project_info* info,
                              const t_interface_settings_data* interface_settings,
                              const t_adhesive_label_settings* demand_labels,
                              const t_adhesive_label_settings* inventory_labels);

// As load_project_file without the project information, with the true-shape
// sheets of results/true_shape under their own flag; the three result lists
// are emptied first.
bool load_project_file_true_shape(const char* path, t_parts_list* parts, bool with_parts, t_stock_list* stock,
                                  bool with_stock, t_technical_parameters* parameters, bool with_parameters,
                                  t_sheet_bar_list* materials, bool with_materials, t_sheet_result_list* sheets,
                                  bool with_sheets, t_list* bars, bool with_bars, t_list* true_shape_sheets,
                                  bool with_true_shape_sheets, t_interface_settings_data* interface_settings,
                                  bool with_interface, t_adhesive_label_settings* demand_labels,
                                  t_adhesive_label_settings* inventory_labels);

// Parts, stock, parameters and interface settings as load_project_file,
// "materials"/"linear" into the linear material list when chosen, and the
// bars of results/linear when chosen (the bar list is emptied first).
bool load_project_file_linear(const char* path, t_parts_list* parts, bool with_parts, t_stock_list* stock,
                              bool with_stock, t_technical_parameters* parameters, bool with_parameters,
                              t_linear_material_list* materials, bool with_materials, t_list* bars,
                              bool with_bars, t_interface_settings_data* interface_settings, bool with_interface,
                              t_adhesive_label_settings* demand_labels, t_adhesive_label_settings* inventory_labels);

// Flags (each set to 0 first, null outputs skipped): parts, stock,
// technical parameters, materials/rectangular, materials/edge_bands,
// materials/extra_components, products, results/rectangular, results/linear.
bool probe_project_file_sections(const char* path, uint8_t* has_parts, uint8_t* has_stock,
                                 uint8_t* has_parameters, uint8_t* has_materials, uint8_t* has_edge_bands,
                                 uint8_t* has_extra_components, uint8_t* has_products, uint8_t* has_sheets,
                                 uint8_t* has_bars);

