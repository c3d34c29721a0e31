// Build-time program: writes the application icon as a PNG for the desktop entry,
// drawn by the same painter the running program uses for its window icon.

#include "app/app_artwork.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_app_icon SIZE FILE.png\n");
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size <= 0 || !paintVelmoraIcon(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "render_app_icon: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
