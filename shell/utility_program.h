#pragma once

#include <memory>

class QMainWindow;

namespace sys {
class IniManager;
}

namespace shell {

enum class Utility { Restore, Replicate };

// The program code of the two utilities, kelnrest and kelncopy: their managers,
// the frame MenuRestaurar with the utility's copy window, and nothing of the
// libraries. The utility starts the menu edition again when it has copied.
int ProgramaUtilidad(int argc, char** argv, Utility utility);

// The utility's frame, MenuRestaurar, as the utility shows it: without menu, its
// copy window opened in it once its event loop runs.
std::unique_ptr<QMainWindow> utilityFrame(Utility utility);

// The utility's INI manager while it runs (null elsewhere).
sys::IniManager* utilityIni();

} // namespace shell
