#pragma once
// The contract between the skin's markup (skin/KXMainFrame.xml) and the code:
// the wizard's pages in the order of the tab layout, the virtual-window name
// each page is registered under, the background image each page sets, and the
// name of every control the code finds.
// The names are the skin's own and stand exactly as the markup writes them, so
// renaming a control is one edit here and the same one in the markup.
// skin_tree_test fails when the two disagree. The walk through the wizard
// (tools/walkthrough/skin_names.py) reads the constants from this file, so
// each stays a one-line constexpr as written here.
//
// A constant is the skin name in upper case with KX_SKIN_ in front, each
// capital letter of the name starting a word ("installBtn1": KX_SKIN_INSTALL_BTN1).

// The wizard's pages: their index in the tab layout KX_SKIN_TAB_INSTALL.
constexpr int KX_PAGE_AGREEMENT = 0;
constexpr int KX_PAGE_INSTALL_FOLDER = 1;
constexpr int KX_PAGE_PROGRESS = 2;
constexpr int KX_PAGE_COMPLETION = 3;
constexpr int KX_PAGE_COUNT = 4;

// Outside the pages.
constexpr wchar_t KX_SKIN_VER_ROOT[] = L"verRoot";        // the root container
constexpr wchar_t KX_SKIN_TAB_INSTALL[] = L"tabInstall";  // shows one page at a time

// Page 0: agreement and quick install.
constexpr wchar_t KX_SKIN_VERROOT0[] = L"verroot0";
constexpr wchar_t KX_SKIN_INSTALL0[] = L"install0";
constexpr wchar_t KX_SKIN_MINBTN[] = L"minbtn";
constexpr wchar_t KX_SKIN_CLOSEBTN[] = L"closebtn";
constexpr wchar_t KX_SKIN_PROTOCAL_OPT[] = L"protocalOpt";  // agreement tick box
constexpr wchar_t KX_SKIN_INSTALL_BTN[] = L"installBtn";
constexpr wchar_t KX_SKIN_KX_BTN_PROTOCAL[] = L"kx_btn_protocal";  // agreement link
constexpr wchar_t KX_SKIN_CUSTOM_BTN[] = L"customBtn";

// Page 1: install folder and options.
constexpr wchar_t KX_SKIN_VERROOT1[] = L"verroot1";
constexpr wchar_t KX_SKIN_INSTALL1[] = L"install1";
constexpr wchar_t KX_SKIN_MINBTN1[] = L"minbtn1";
constexpr wchar_t KX_SKIN_CLOSEBTN1[] = L"closebtn1";
constexpr wchar_t KX_SKIN_GOBACKBTN[] = L"gobackbtn";
constexpr wchar_t KX_SKIN_INSTALL_BTN1[] = L"installBtn1";
constexpr wchar_t KX_SKIN_PATH_LAB[] = L"pathLab";
constexpr wchar_t KX_SKIN_MODIFY_BTN[] = L"modifyBtn";  // folder chooser
constexpr wchar_t KX_SKIN_DESKTOP_SHORT_CUT_OPT[] = L"desktopShortCutOpt";
constexpr wchar_t KX_SKIN_ADDTASKBAR_OPT[] = L"addtaskbarOpt";

// Page 2: progress.
constexpr wchar_t KX_SKIN_VERROOT2[] = L"verroot2";
constexpr wchar_t KX_SKIN_INSTALL2[] = L"install2";
constexpr wchar_t KX_SKIN_MINBTN2[] = L"minbtn2";
constexpr wchar_t KX_SKIN_CLOSEBTN2[] = L"closebtn2";
constexpr wchar_t KX_SKIN_INSTALL_PRG[] = L"installPrg";
constexpr wchar_t KX_SKIN_INSTALLPROGLAB[] = L"installproglab";

// Page 3: completion.
constexpr wchar_t KX_SKIN_VERROOT3[] = L"verroot3";
constexpr wchar_t KX_SKIN_INSTALL3[] = L"install3";
constexpr wchar_t KX_SKIN_MINBTN3[] = L"minbtn3";
constexpr wchar_t KX_SKIN_CLOSEBTN3[] = L"closebtn3";
constexpr wchar_t KX_SKIN_COMPLETE_BTN[] = L"completeBtn";

// Each page's root container, the virtual window its notifications go to and
// the background image the page sets on its root in place of the markup's
// placeholder (a file of the skin archive), by page index.
struct KxSkinPage {
    const wchar_t* root;
    const wchar_t* virtualWnd;
    const wchar_t* background;
};
constexpr KxSkinPage KX_SKIN_PAGES[KX_PAGE_COUNT] = {
    {KX_SKIN_VERROOT0, KX_SKIN_INSTALL0, L"Install_and_uninstall\\table_bg_install_01.png"},
    {KX_SKIN_VERROOT1, KX_SKIN_INSTALL1, L"Install_and_uninstall\\table_bg_install_02.png"},
    {KX_SKIN_VERROOT2, KX_SKIN_INSTALL2, L"Install_and_uninstall\\table_bg_install_03.png"},
    {KX_SKIN_VERROOT3, KX_SKIN_INSTALL3, L"Install_and_uninstall\\table_bg_install_04.png"},
};

// Every control a page finds by name, with its page and the kit class the
// page expects it to be (the control class's name without "C").
struct KxSkinControl {
    int page;
    const wchar_t* name;
    const wchar_t* kitClass;
};
constexpr KxSkinControl KX_SKIN_CONTROLS[] = {
    {KX_PAGE_AGREEMENT, KX_SKIN_VERROOT0, L"VerticalLayoutUI"},
    {KX_PAGE_AGREEMENT, KX_SKIN_MINBTN, L"ButtonUI"},
    {KX_PAGE_AGREEMENT, KX_SKIN_CLOSEBTN, L"ButtonUI"},
    {KX_PAGE_AGREEMENT, KX_SKIN_PROTOCAL_OPT, L"OptionUI"},
    {KX_PAGE_AGREEMENT, KX_SKIN_INSTALL_BTN, L"ButtonUI"},
    {KX_PAGE_AGREEMENT, KX_SKIN_KX_BTN_PROTOCAL, L"ButtonUI"},
    {KX_PAGE_AGREEMENT, KX_SKIN_CUSTOM_BTN, L"ButtonUI"},
    {KX_PAGE_INSTALL_FOLDER, KX_SKIN_VERROOT1, L"VerticalLayoutUI"},
    {KX_PAGE_INSTALL_FOLDER, KX_SKIN_MINBTN1, L"ButtonUI"},
    {KX_PAGE_INSTALL_FOLDER, KX_SKIN_CLOSEBTN1, L"ButtonUI"},
    {KX_PAGE_INSTALL_FOLDER, KX_SKIN_GOBACKBTN, L"ButtonUI"},
    {KX_PAGE_INSTALL_FOLDER, KX_SKIN_INSTALL_BTN1, L"ButtonUI"},
    {KX_PAGE_INSTALL_FOLDER, KX_SKIN_PATH_LAB, L"LabelUI"},
    {KX_PAGE_INSTALL_FOLDER, KX_SKIN_MODIFY_BTN, L"ButtonUI"},
    {KX_PAGE_INSTALL_FOLDER, KX_SKIN_DESKTOP_SHORT_CUT_OPT, L"OptionUI"},
    {KX_PAGE_INSTALL_FOLDER, KX_SKIN_ADDTASKBAR_OPT, L"OptionUI"},
    {KX_PAGE_PROGRESS, KX_SKIN_VERROOT2, L"VerticalLayoutUI"},
    {KX_PAGE_PROGRESS, KX_SKIN_MINBTN2, L"ButtonUI"},
    {KX_PAGE_PROGRESS, KX_SKIN_CLOSEBTN2, L"ButtonUI"},
    {KX_PAGE_PROGRESS, KX_SKIN_INSTALL_PRG, L"ProgressUI"},
    {KX_PAGE_PROGRESS, KX_SKIN_INSTALLPROGLAB, L"LabelUI"},
    {KX_PAGE_COMPLETION, KX_SKIN_VERROOT3, L"VerticalLayoutUI"},
    {KX_PAGE_COMPLETION, KX_SKIN_MINBTN3, L"ButtonUI"},
    {KX_PAGE_COMPLETION, KX_SKIN_CLOSEBTN3, L"ButtonUI"},
    {KX_PAGE_COMPLETION, KX_SKIN_COMPLETE_BTN, L"ButtonUI"},
};
