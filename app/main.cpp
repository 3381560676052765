#include <cstdio>
#include <cstring>

#include "engine/MainThread.h"

int main(int argc, char** argv) {
    Engine::MarkMainThread();
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::printf("usage: travor-race [--headless] [--frames N]\n");
            return 0;
        }
    }
    Engine::DrainMainThreadQueue();
    return 0;
}
