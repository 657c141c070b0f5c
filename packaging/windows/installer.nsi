; The Windows installer: per user without administrator rights, or for all users, with its uninstaller.
; scripts/windows_package.sh compiles it with makensis, naming what it needs with -D:
;   VERSION   the program's version, such as 0.1.0
;   STAGE     the folder of the files to install, as the zip holds them
;   FILES     the list of those files (files.nsh, made beside the stage), for the install and
;             the uninstall alike, so the uninstaller removes exactly what was installed
;   TOOLS     the folder of path_entry.exe, which the installer runs but does not install
;   ICON      the installer's icon
;   OUTFILE   the installer to write
;   SIZE_KB   the size of the stage, for Settings -> Apps
;   SIGN      when set, the command that signs a file in place (the installer and uninstaller)
Unicode true
Target amd64-unicode
ManifestDPIAware true
ManifestSupportedOS all
SetCompressor /SOLID lzma
RequestExecutionLevel highest

!ifndef VERSION | STAGE | FILES | TOOLS | ICON | OUTFILE | SIZE_KB
  !error "windows_package.sh names VERSION, STAGE, FILES, TOOLS, ICON, OUTFILE and SIZE_KB"
!endif

!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\rimovar"
!define PUBLISHER "Rimovar maintainers"

Name "Римовар"
OutFile "${OUTFILE}"
BrandingText "Римовар ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Rimovar"
VIAddVersionKey /LANG=0 "FileDescription" "Rimovar ${VERSION} setup"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=0 "LegalCopyright" "MIT License, (c) Rimovar maintainers"

!ifdef SIGN
  !finalize '${SIGN} "%1"'
  !uninstfinalize '${SIGN} "%1"'
!endif

; Per user by default, into %LOCALAPPDATA%\Programs\rimovar (FOLDERID_UserProgramFiles), which
; needs no rights; all users into Program Files when chosen. A previous install's mode and folder
; are taken again, so a new version upgrades the old one in place.
!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_INSTALLMODE_DEFAULT_CURRENTUSER
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_INSTALLMODE_INSTDIR "rimovar"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINST_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINST_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
; Debian's MultiUser.nsh (NSIS 3.08 to 3.11) cannot elevate by itself: an account without the
; rights that asks for all users is started again through "runas", which asks Windows for an
; administrator.
!define MULTIUSER_INIT_TEXT_ALLUSERSNOTPOSSIBLE "$(AllUsersNeedsAdmin)"
!define MULTIUSER_INIT_FUNCTIONQUIT RelaunchElevated
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODEPAGE_TEXT_TOP "$(ModeTop)"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_ALLUSERS "$(ModeAllUsers)"
!define MULTIUSER_INSTALLMODEPAGE_TEXT_CURRENTUSER "$(ModeCurrentUser)"
!include MultiUser.nsh
!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\rimovar-menu.exe"
!define MUI_FINISHPAGE_RUN_TEXT "$(RunNow)"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; Windows picks the language of the user's display; English where it is neither.
!insertmacro MUI_LANGUAGE "English"
; NSIS's Bulgarian lacks the texts of the install mode's page; a define made before the language
; is taken in its place.
!define MULTIUSER_TEXT_INSTALLMODE_TITLE "Избор на потребители"
!define MULTIUSER_TEXT_INSTALLMODE_SUBTITLE "Изберете за кои потребители да бъде инсталиран $(^NameDA)."
!define MULTIUSER_INNERTEXT_INSTALLMODE_TOP "$(ModeTop)"
!define MULTIUSER_INNERTEXT_INSTALLMODE_ALLUSERS "$(ModeAllUsers)"
!define MULTIUSER_INNERTEXT_INSTALLMODE_CURRENTUSER "$(ModeCurrentUser)"
!insertmacro MUI_LANGUAGE "Bulgarian"

LangString ModeTop ${LANG_ENGLISH} "Install Rimovar only for yourself (no administrator rights needed) or for all users of this computer."
LangString ModeTop ${LANG_BULGARIAN} "Инсталирайте Римовар само за себе си (без права на администратор) или за всички потребители на компютъра."
LangString ModeAllUsers ${LANG_ENGLISH} "For all users (into Program Files)"
LangString ModeAllUsers ${LANG_BULGARIAN} "За всички потребители (в Program Files)"
LangString ModeCurrentUser ${LANG_ENGLISH} "Just for me"
LangString ModeCurrentUser ${LANG_BULGARIAN} "Само за мен"
LangString AllUsersNeedsAdmin ${LANG_ENGLISH} "Installing for all users needs an administrator. Windows will now ask for one."
LangString AllUsersNeedsAdmin ${LANG_BULGARIAN} "Инсталирането за всички потребители изисква администратор. Windows ще го поиска сега."
LangString RunNow ${LANG_ENGLISH} "Start Rimovar"
LangString RunNow ${LANG_BULGARIAN} "Стартиране на Римовар"
LangString StillRunning ${LANG_ENGLISH} "Rimovar is open. Close its windows (and any console that runs it), then press Retry."
LangString StillRunning ${LANG_BULGARIAN} "Римовар е отворен. Затворете прозорците му (и конзолата, в която работи), после натиснете „Повторение“."
LangString OldUninstallFailed ${LANG_ENGLISH} "The installed version could not be removed before the upgrade."
LangString OldUninstallFailed ${LANG_BULGARIAN} "Инсталираната версия не можа да бъде премахната преди обновяването."
LangString SecProgram ${LANG_ENGLISH} "Rimovar"
LangString SecProgram ${LANG_BULGARIAN} "Римовар"
LangString SecPath ${LANG_ENGLISH} "Add to PATH"
LangString SecPath ${LANG_BULGARIAN} "Добавяне в PATH"
LangString SecProgramText ${LANG_ENGLISH} "The program, its Start menu entry and its samples."
LangString SecProgramText ${LANG_BULGARIAN} "Програмата, записът ѝ в менюто „Старт“ и примерните списъци."
LangString SecPathText ${LANG_ENGLISH} "Your PATH gains the program's folder, so that rimovar --print works in cmd and PowerShell."
LangString SecPathText ${LANG_BULGARIAN} "Папката на програмата влиза във вашия PATH, за да работи rimovar --print в cmd и PowerShell."

Function RelaunchElevated
  ${If} $MultiUser.Privileges != "Admin"
  ${AndIf} $MultiUser.Privileges != "Power"
    ${GetParameters} $0
    ExecShell "runas" "$EXEPATH" "$0"
  ${EndIf}
  Quit
FunctionEnd

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; A running program holds its files: each is opened for writing until that works or the user
; gives up. A silent install gives up at once, with exit status 2.
!macro WaitUntilClosed UN
Function ${UN}WaitUntilClosed
  ${Do}
    StrCpy $1 ""
    ${If} ${FileExists} "$INSTDIR\rimovar.exe"
      ClearErrors
      FileOpen $0 "$INSTDIR\rimovar.exe" a
      ${If} ${Errors}
        StrCpy $1 busy
      ${Else}
        FileClose $0
      ${EndIf}
    ${EndIf}
    ${If} ${FileExists} "$INSTDIR\rimovar.com"
      ClearErrors
      FileOpen $0 "$INSTDIR\rimovar.com" a
      ${If} ${Errors}
        StrCpy $1 busy
      ${Else}
        FileClose $0
      ${EndIf}
    ${EndIf}
    ${If} $1 == ""
      Return
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY retry
    SetErrorLevel 2
    Quit
    retry:
  ${Loop}
FunctionEnd
!macroend
!insertmacro WaitUntilClosed ""
!insertmacro WaitUntilClosed "un."

Section "$(SecProgram)" SecProgram
  SectionIn RO
  Call WaitUntilClosed
  ; An earlier version goes first through its own uninstaller, which knows its own files and
  ; leaves the user's lists alone; run in place (_?=) it keeps itself, which is written again.
  ${If} ${FileExists} "$INSTDIR\uninstall.exe"
    ExecWait '"$INSTDIR\uninstall.exe" /S /$MultiUser.InstallMode _?=$INSTDIR' $0
    ${If} $0 != 0
      MessageBox MB_OK|MB_ICONSTOP "$(OldUninstallFailed)" /SD IDOK
      SetErrorLevel 3
      Quit
    ${EndIf}
  ${EndIf}

  !define /redef FILES_MODE install
  !include "${FILES}"

  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The launcher fills the user's list folder and starts the program there.
  SetOutPath "$INSTDIR"
  CreateShortCut "$SMPROGRAMS\Римовар.lnk" "$INSTDIR\rimovar-menu.exe" "" "$INSTDIR\rimovar.exe" 0

  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayName" "Римовар"
  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\rimovar.exe,0"
  WriteRegStr SHCTX "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S /$MultiUser.InstallMode'
  WriteRegDWORD SHCTX "${UNINST_KEY}" "EstimatedSize" ${SIZE_KB}
  WriteRegDWORD SHCTX "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINST_KEY}" "NoRepair" 1
SectionEnd

; The user's own PATH (HKCU\Environment), changed by a helper of its own: NSIS strings hold
; 1024 characters, fewer than a PATH may.
Section "$(SecPath)" SecPath
  InitPluginsDir
  File "/oname=$PLUGINSDIR\path_entry.exe" "${TOOLS}\path_entry.exe"
  ExecWait '"$PLUGINSDIR\path_entry.exe" add "$INSTDIR"' $0
  Delete "$PLUGINSDIR\path_entry.exe"
SectionEnd

!insertmacro MUI_FUNCTION_DESCRIPTION_BEGIN
  !insertmacro MUI_DESCRIPTION_TEXT ${SecProgram} "$(SecProgramText)"
  !insertmacro MUI_DESCRIPTION_TEXT ${SecPath} "$(SecPathText)"
!insertmacro MUI_FUNCTION_DESCRIPTION_END

Section "Uninstall"
  Call un.WaitUntilClosed
  InitPluginsDir
  File "/oname=$PLUGINSDIR\path_entry.exe" "${TOOLS}\path_entry.exe"
  ExecWait '"$PLUGINSDIR\path_entry.exe" remove "$INSTDIR"' $0
  Delete "$PLUGINSDIR\path_entry.exe"

  Delete "$SMPROGRAMS\Римовар.lnk"
  DeleteRegKey SHCTX "${UNINST_KEY}"

  ; Only the files this version installed, then their folders if nothing else is left in them:
  ; the user's lists live elsewhere and stay.
  !define /redef FILES_MODE uninstall
  !include "${FILES}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
SectionEnd
