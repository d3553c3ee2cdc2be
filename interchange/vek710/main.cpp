// vek710: finance interface file.
#include "bas_vek710.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek710::runVek710(app);
}
