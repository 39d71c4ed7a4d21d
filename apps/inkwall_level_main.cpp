#include <iostream>

#include "apps/LevelTool.h"
#include "apps/SimulateCommand.h"
#include "engine/app/Log.h"

int main(int argc, char** argv) {
  // The tool's own output is the contract; developer log lines stay off the console.
  ink::Log::setConsole(false);
  std::vector<std::string> args(argv + 1, argv + argc);
  // One play and the process ends: its teardown would only free memory.
  if (!args.empty() && args[0] == "simulate") leaveSessionToTheExit();
  return runLevelTool(args, std::cout, std::cerr);
}
