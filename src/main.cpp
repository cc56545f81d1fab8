// The program's entry: the application object, then the framework takes over.
#include "res/program_resources.h"
#include "shell/tandu_single_app_app.h"

CTanduSingleAppApp theApp;

int main() {
  RegisterProgramResources();
  return FrameworkMain();
}
