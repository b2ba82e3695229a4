#ifndef TREVALO_BENCH_PROJECT_RUN_TOOL_H
#define TREVALO_BENCH_PROJECT_RUN_TOOL_H

#include <cstdio>

// Development runner of the optimisation manager:
//   project_run --project F [--save OUT.xml] [--csv OUT.csv] [--dxf OUT.dxf]
//               [--bars-dxf OUT.dxf] [--pdf OUT.pdf] [--picture OUT.png]
//               [--statistics-csv OUT.csv]
// loads the parts, stock and technical parameters of the project file F, runs
// every optimisation, saves the project with its results (2-D layouts, bars
// and nested sheets) to OUT.xml, the results CSV to OUT.csv, every sheet of
// the run as one DXF drawing to the --dxf file (a name ending in ".dxf"; the
// nested sheets, then the 2-D layouts, stacked, with the DXF export's
// default options otherwise), the cut bars as a DXF drawing to the
// --bars-dxf file and the statistics CSV (every section, no titles) to the
// --statistics-csv file when asked, and prints one CSV line
//   status,layouts,sheets,placed,parts,utilisation,cpu_s,wall_s
// status: the run summary's status; layouts: 2-D result layouts; sheets:
// sheets cut (layouts counted with their quantities); placed: part units
// placed by the three engines (on 2-D layouts, bars and nested sheets, each
// counted with its quantity); parts: part units taking part in the run;
// utilisation: covered area over the area of the 2-D sheets cut; cpu_s and
// wall_s: processor and wall seconds of the run.
// --pdf prints every 2-D layout as Print does (A4, automatic direction,
// 300 dpi) into OUT.pdf; --picture saves layout 1 as the picture command does
// (height 720, the type from the extension), or, when the run made no 2-D
// layout, nested sheet 1 with its header. Both need the toolkit side
// (g_project_run_layout_output, linked into the runner) and a display.
// Answers 0 when the run placed everything, the run's status when it did not
// (8 a size not representable in whole engine units, 9 not every part unit
// placed, 10 fractions and decimal sizes mixed; the line is printed all the
// same and err says why), 1 when a file could not be read or written, 2 for a
// bad command line; --help prints the options to out and answers 0. Messages
// go to err and start with "project_run: ".
int run_project_tool(int argc, const char* const* argv, std::FILE* out, std::FILE* err);

struct t_cutting_project;
// Writes the layouts of a finished run: the PDF and the picture, each only
// when its path is not empty. False, with a message to err, when one could
// not be written. Null when the runner is built without the toolkit.
using t_layout_output = bool (*)(t_cutting_project& project, const char* pdf_path, const char* picture_path,
                                 std::FILE* err);
extern t_layout_output g_project_run_layout_output;

#endif
