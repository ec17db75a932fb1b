#include "app/program.h"

#include "embedded.h"
#include "framework/runtime.h"

namespace app {

fw::Window& mainWindow() {
    static fw::Window window;
    return window;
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
    def.timers.push_back({"时钟1", 0, nullptr});
    def.timers.push_back({"时钟2", 0, nullptr});
    return def;
}

void onMainWindowCreated() {}

int programEntry() {
    mainWindow().load(mainWindowDefinition());
    fw::runMessageLoop();
    return 0;
}

}  // namespace app
