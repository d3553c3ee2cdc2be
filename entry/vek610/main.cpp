// vek610: registered data list.
#include "sub_vek610.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return vek610::runRegisteredList(app);
}
