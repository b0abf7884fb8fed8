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

}  // namespace vestrado
