// The program's entry point: the application object, the main form and the message loop.
#include "application.h"
#include "form1.h"

int main(int argc, char* argv[]) {
  TApplication Application(argc, argv);
  Application.CreateForm<TForm1>();
  return Application.Run();
}
