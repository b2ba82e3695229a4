#pragma once

// The pieces of the R2000 drawing template of the DXF writer
// (dxf_template_r2000.cpp), in the order they are written. Between them the
// writer puts: the value of $HANDSEED; the variable $INSUNITS with its value
// and the group code 9 of the next variable; the VPORT table; and the
// ENTITIES section.
extern const char dxf_template_header_to_handseed[];
extern const char dxf_template_header_to_insunits[];
extern const char dxf_template_header_to_tables[];
extern const char dxf_template_tables_and_blocks[];
extern const char dxf_template_objects[];
