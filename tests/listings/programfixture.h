#pragma once
// A scripted seam and a program folder made afresh for every test function:
// call begin() from init() and end() from cleanup().
#include "common/programfolder.h"
#include "common/scriptedseam.h"
#include <memory>

namespace listingstest {

struct ProgramSession {
    std::unique_ptr<ScriptedSeam> seam;
    std::unique_ptr<ProgramFolder> program;

    void begin()
    {
        seam = std::make_unique<ScriptedSeam>();
        program = std::make_unique<ProgramFolder>();
    }
    void end()
    {
        program.reset();
        seam.reset();
    }
};

} // namespace listingstest
