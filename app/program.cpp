#include "app/program.h"

#include "app/countdown.h"
#include "app/program_objects.h"
#include "app/tray.h"
#include "app/window_picker.h"
#include "embedded.h"
#include "toolkit_pictures.h"
#include "framework/runtime.h"
#include "toolkit/controls/controls_startup.h"

namespace app {

using namespace toolkit;

fw::Window& mainWindow() {
  // Never destroyed: the program ends by ExitProcess, whose static
  // destructors would otherwise run ~Window after the framework's own
  // timer table (made later, so destroyed earlier) is gone.
  static fw::Window* window = new fw::Window;
  return *window;
}

fw::WindowDefinition mainWindowDefinition() {
  fw::WindowDefinition def;
  def.name = "窗口";
  def.x = 50;
  def.y = 50;
  def.width = 472;
  def.height = 402;
  def.title = "Tallowick     By：Veldrane";
  def.iconBytes = res::icon();
  def.onCreated = onMainWindowCreated;
  def.onMoved = onMainWindowMoved;
  def.onTray = onTrayEvent;
  // A tick that falls due while a pass is serving a command (a box, a
  // batch add) runs a pass of its own there: the countdown never waits for
  // the user.
  def.timers.push_back({kCountdownTimerName, 0, onCountdownTimer, fw::Timer::Reentry::Nest});
  def.timers.push_back({kPickTimerName, 0, onPickTimer});
  return def;
}

int programEntry() {
  fw::startUp();
  initGlobals();
  fw::setEndOfRunRoutine(freeGlobals);
  runToolkitStartup(res::toolkitPictureRecord());
  mainWindow().load(mainWindowDefinition());
  fw::runMessageLoop();
  return 0;
}

}  // namespace app
