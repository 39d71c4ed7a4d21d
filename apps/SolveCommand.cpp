#include "apps/SolveCommand.h"
int runSolveCommand(const std::vector<std::string>&, std::ostream&, std::ostream&) { return 2; }
