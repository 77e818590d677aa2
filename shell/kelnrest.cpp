/*
 * Runs ProgramaUtilidad in its Restore mode and exits with its result.
 */
#include "utility_program.h"

int main(int argc, char** argv)
{
    return shell::ProgramaUtilidad(argc, argv, shell::Utility::Restore);
}
