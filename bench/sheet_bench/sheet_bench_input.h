#ifndef TREVALO_BENCH_SHEET_BENCH_INPUT_H
#define TREVALO_BENCH_SHEET_BENCH_INPUT_H

#include "data/parts_list.h"
#include "data/stock_list.h"

#include <string>
#include <vector>

// Input of the sheet benchmark runner.

// The most part or sheet units one instance may hold; larger instances are
// refused rather than allocated.
constexpr long long sheet_bench_unit_limit = 1000000;

// Reads a pair of CSV files in the common 2-D bin-packing layout
// "ID,WIDTH,HEIGHT[,COPIES]" (one header line) into a parts list and a stock
// list: WIDTH is the size along x (length), HEIGHT the size along y (width).
// An item without COPIES is needed once; a bin without COPIES is available
// without limit, which becomes one sheet per part unit. Every part gets the
// rotation flag given, no grain, and its row number as index. On a bad file
// the answer is false and error holds a readable message ("FILE line N: ...").
// item_lines, when given, receives the file line of every part row.
bool read_bench_csv_instance(const char* items_path, const char* bins_path, bool allow_rotation,
                             t_parts_list& parts, t_stock_list& stock, std::string& error,
                             std::vector<int>* item_lines = nullptr);

// Reads a parts file and a stock file in the product's XML formats.
bool read_bench_xml_instance(const char* parts_path, const char* stock_path, t_parts_list& parts,
                             t_stock_list& stock, std::string& error);

// The instance name of a file: its base name without the folder, without
// a trailing "_items.csv" or "_bins.csv", or else without its extension.
std::string bench_instance_name(const char* path);

#endif
