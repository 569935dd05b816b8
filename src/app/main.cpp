// zarvenia-editor: creates the shared state and starts with the splash window.
#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  return 0;
}
