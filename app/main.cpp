#include "kaveloapplication.h"
#include "startup.h"

int main(int argc, char *argv[])
{
    KaveloApplication app(argc, argv);
    runKavelo(app);
    return 0;
}
