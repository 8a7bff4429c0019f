// The device CAB installer's setup-library protocol: the four entry points a
// CAB's setup library exports and the codes they answer with. The installer
// calls Install_Init before it copies the CAB's files and Install_Exit after
// its file and registry work, with the counts of what failed.
#ifndef CE_SETUPDLL_H
#define CE_SETUPDLL_H

#include <windows.h>

enum codeINSTALL_INIT { codeINSTALL_INIT_CONTINUE = 0, codeINSTALL_INIT_CANCEL };
enum codeINSTALL_EXIT { codeINSTALL_EXIT_DONE = 0, codeINSTALL_EXIT_UNINSTALL };
enum codeUNINSTALL_INIT { codeUNINSTALL_INIT_CONTINUE = 0, codeUNINSTALL_INIT_CANCEL };
enum codeUNINSTALL_EXIT { codeUNINSTALL_EXIT_DONE = 0 };

typedef codeINSTALL_INIT (WINAPI *Install_InitProc)(HWND parent, BOOL firstCall,
                                                    BOOL previouslyInstalled,
                                                    LPCWSTR installDir);
typedef codeINSTALL_EXIT (WINAPI *Install_ExitProc)(HWND parent, LPCWSTR installDir,
                                                    WORD failedDirs, WORD failedFiles,
                                                    WORD failedRegKeys, WORD failedRegValues,
                                                    WORD failedShortcuts);
typedef codeUNINSTALL_INIT (WINAPI *Uninstall_InitProc)(HWND parent, LPCWSTR installDir);
typedef codeUNINSTALL_EXIT (WINAPI *Uninstall_ExitProc)(HWND parent);

#endif
