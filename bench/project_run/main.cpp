// Development runner of the optimisation manager; see project_run_tool.h.

#include <cstdio>

#include "bench/project_run/project_run_tool.h"

int main(int argc, char** argv)
{
    return run_project_tool(argc, argv, stdout, stderr);
}
