#include "app/CommandLine.h"
#include "engine/app/App.h"

int main(int argc, char** argv) {
    CommandLine options;
    if (auto exitCode = options.Parse(argc, argv)) return *exitCode;

    rt::AppOptions appOptions;
    appOptions.headless = options.headless;
    appOptions.width = options.width;
    appOptions.height = options.height;
    appOptions.seed = options.seed;
    rt::App app(appOptions);
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame) app.Step();
    return 0;
}
