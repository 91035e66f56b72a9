// Stand-in for the uninstaller that the uninstall entry names: the sample
// payload has no real uninstaller, so it only says so.
#include <windows.h>

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    MessageBoxW(nullptr, L"这是示例安装包中的卸载程序占位，不会删除任何文件。", L"Tavimo",
                MB_OK | MB_ICONINFORMATION);
    return 0;
}
