; Windows installer for Tarvelio, built with makensis from Debian's nsis package:
;   makensis -DVERSION=1.0.0 -DSTAGE=<folder of the files> -DICON=<tarvelio.ico> -DOUTFILE=<setup.exe> tarvelio.nsi
; In French. Installs for every user when run by an administrator (Program Files, Start menu of
; all users, HKLM) and for the current user otherwise (AppData\Local\Programs, HKCU). /S installs
; and uninstalls without a window; /AllUsers or /CurrentUser forces the mode. The Start-menu
; shortcut starts the program in its own folder, where F1 finds Tarvelio.txt.
; The uninstaller removes nothing while Tarvelio is open: it asks for it to be closed, and with
; /S it stops at once with exit code 2, leaving everything as it was.

Unicode true
; The program is 64-bit: so is the installer, which then needs no 32-bit layer to run.
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelio"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "Tarvelio"
!define MULTIUSER_USE_PROGRAMFILES64
; A second installation or the uninstaller finds the mode of the first from its registration.
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallLocation"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "${UNINSTALL_KEY}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallLocation"
!include MultiUser.nsh
!include MUI2.nsh
!include FileFunc.nsh

Name "Tarvelio"
OutFile "${OUTFILE}"
BrandingText "Tarvelio ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Tarvelio"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Tarvelio"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function .onInit
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_UNINIT
  Call un.WaitUntilClosed
  ; Started in its own folder (with _?=, as the quiet uninstall string does, so that its exit
  ; code says whether Tarvelio was open), it hands the removal to a copy of itself elsewhere, as
  ; the uninstaller started without _?= does, so that its own file can be removed too.
  StrCmp $EXEDIR $INSTDIR 0 removeHere
    StrCpy $0 ""
    IfSilent 0 +2
      StrCpy $0 "/S "
    CopyFiles /SILENT "$EXEPATH" "$TEMP\Tarvelio-uninstall.exe"
    Exec '"$TEMP\Tarvelio-uninstall.exe" /$MultiUser.InstallMode $0_?=$INSTDIR'
    SetErrorLevel 0
    Quit
  removeHere:
FunctionEnd

; Windows keeps the file of a running program locked against writing: while tarvelio.exe cannot
; be opened for writing, Tarvelio is open. Asks the user to close it, as often as needed; Cancel,
; or the silent mode, ends the uninstallation before anything is removed.
Function un.WaitUntilClosed
  check:
    IfFileExists "$INSTDIR\tarvelio.exe" 0 closed
    ClearErrors
    FileOpen $0 "$INSTDIR\tarvelio.exe" a
    IfErrors open
    FileClose $0
  closed:
    Return
  open:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
        "Tarvelio est ouvert.$\r$\nFermez-le, puis cliquez sur « Réessayer » pour le désinstaller." \
        /SD IDCANCEL IDRETRY check
    SetErrorLevel 2
    Abort
FunctionEnd

Section "Tarvelio"
  SetOutPath "$INSTDIR"
  File "${STAGE}\tarvelio.exe"
  File "${STAGE}\Tarvelio.txt"
  File "${STAGE}\*-copyright.txt"
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut's working folder is the output path in force: the install folder.
  CreateShortcut "$SMPROGRAMS\Tarvelio.lnk" "$INSTDIR\tarvelio.exe" "" "$INSTDIR\tarvelio.exe" 0 \
      SW_SHOWNORMAL "" "Apprendre à écrire les nombres en base 2 à 10 sur un boulier"

  ; Add/Remove programs, in the registry of the mode chosen (SHCTX: HKLM or HKCU).
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "Tarvelio"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvelio.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode /S _?=$INSTDIR'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\Tarvelio.lnk"
  Delete "$INSTDIR\tarvelio.exe"
  Delete "$INSTDIR\Tarvelio.txt"
  Delete "$INSTDIR\*-copyright.txt"
  Delete "$INSTDIR\LICENSE.txt"
  ; The uninstaller that handed the removal over may take a moment to end.
  StrCpy $1 0
  removeUninstaller:
    Delete "$INSTDIR\uninstall.exe"
    IfFileExists "$INSTDIR\uninstall.exe" 0 +4
      IntOp $1 $1 + 1
      Sleep 100
      IntCmp $1 100 0 removeUninstaller
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
