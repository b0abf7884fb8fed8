#pragma once
// The program's entry: after the application object, the help file and the
// title, the data module, then the main window, the message loop until the
// main window closes; an exception that escapes is shown in the
// application's exception box. Returns 0.

namespace vestrado {

class Model;
class ShellServices;
class UserInterface;
class VestradoApplication;

int RunProgram(VestradoApplication& app, Model& model, UserInterface& ui, ShellServices& services);

// Makes the per-user program folder (VESTRADO_HOME, else the user's data
// folder) the current directory, after creating it and copying into it the
// shipped files it lacks (from "resources" beside the program, else from
// shippedFallback). The program never works in the directory it was started
// from: its start deletes and re-creates the working tables where it works.
// False, after a message, when there is no such folder to work in.
bool EnterProgramFolder(UserInterface& ui, const char* shippedFallback);

}  // namespace vestrado
