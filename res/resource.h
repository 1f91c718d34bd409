/* Control ids shared by the resource script and the program's code.
 * Only #defines, so that both windres and the C++ compiler can read it.
 * The resources themselves are named by strings in the code:
 * "ZVICON", "BTN1", "BTN2", "ABTDLG", "BTNCHGDLG". */
#ifndef ZELVANTA_RESOURCE_H
#define ZELVANTA_RESOURCE_H

/* About dialog (ABTDLG) */
#define IDC_ABT_VERSION     101
#define IDC_ABT_TOPMOST     104
#define IDC_ABT_OK          105

/* Button edit dialog (BTNCHGDLG) */
#define IDC_BTN_TITLE_LABEL 101
#define IDC_BTN_TITLE       102
#define IDC_BTN_CMD_LABEL   103
#define IDC_BTN_CMD         104
#define IDC_BTN_OK          107
#define IDC_BTN_CANCEL      108
#define IDC_BTN_DELETE      109

/* Children of the main window; the screen buttons use ids 1 to 25. */
#define IDC_CLOSE           50
#define IDC_PANEL           51

#endif
