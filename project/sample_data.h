#ifndef TREVALO_PROJECT_SAMPLE_DATA_H
#define TREVALO_PROJECT_SAMPLE_DATA_H

// The sample of the first start lives with the project object:
// t_cutting_project::make_sample_data (project/sample_data.cpp) fills the
// empty parts and stock lists with three parts and two stock items of the
// material "wood" and leaves both lists unsaved.
#include "project/cutting_project.h"

#endif
