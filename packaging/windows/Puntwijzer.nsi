; The Windows installer of Puntwijzer, a 64-bit NSIS installer, made by
; scripts/build-windows.sh:
;   makensis -DVERSION=1.0 -DSTAGE=<the installed folder> -DICON=<.ico> \
;            -DFILES=<files.nsh> -DFOLDERS=<folders.nsh> -DSIZE_KB=<size> \
;            -DOUTFILE=<installer.exe> Puntwijzer.nsi
; STAGE holds what `cmake --install` put there; FILES deletes its files and
; FOLDERS its folders, deepest first, so that the uninstaller removes
; exactly those and nothing that the user put beside them.
;
; It installs for every user into Program Files\Puntwijzer, adds a
; Start-menu shortcut that starts the program in the user's Documents
; folder (the program reads ranking.txt from the folder it starts in), and
; registers the uninstaller under Apps & features. /S installs and
; uninstalls without asking.
;
; A second install finds the first by its Uninstall key and upgrades it in
; its own folder, whatever folder the first was given: one folder, one key,
; one shortcut. Neither the installer nor the uninstaller changes anything
; while Puntwijzer or its checker runs from the folder: they say so and
; offer to try again; silent, they end with status 2. Should a file still
; not go, the uninstaller keeps the Uninstall key, so that Apps & features
; can remove the rest later.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "Puntwijzer"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${PRODUCT}"
RequestExecutionLevel admin
ManifestDPIAware true
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1043 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1043 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1043 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1043 "FileDescription" "${PRODUCT} ${VERSION} installeren"
VIAddVersionKey /LANG=1043 "LegalCopyright" "${PRODUCT}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_TITLE "${PRODUCT} is geïnstalleerd"
!define MUI_FINISHPAGE_TEXT "${PRODUCT} leest het bestand ranking.txt uit de map waarin het start. De snelkoppeling in het menu Start opent het in uw map Documenten: zet ranking.txt daar.$\r$\n$\r$\nEen voorbeeld staat in $INSTDIR\voorbeeld-ranking.txt."
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOnUpgrade
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Dutch"

!define RUNNING "${PRODUCT} is nog geopend. Sluit het en probeer het opnieuw."

; The folder of an installed Puntwijzer, from its Uninstall key, or "".
Var installed

Function .onInit
  SetShellVarContext all
  SetRegView 64
  ReadRegStr $installed HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ; An upgrade goes where the installed one is.
  StrCmp $installed "" +2
  StrCpy $INSTDIR $installed
FunctionEnd

; An upgrade asks no folder: it has one.
Function SkipFolderOnUpgrade
  StrCmp $installed "" +2
  Abort
FunctionEnd

; Waits until neither program runs from $INSTDIR: a program that runs
; cannot be opened for writing. Asks to close it and try again; cancelled,
; or silent, ends with status 2 before anything has changed.
!macro WAIT_UNTIL_CLOSED un
Function ${un}WaitUntilClosed
  retry:
  StrCpy $1 ""
  IfFileExists "$INSTDIR\Puntwijzer.exe" 0 check
  ClearErrors
  FileOpen $0 "$INSTDIR\Puntwijzer.exe" a
  IfErrors open
  FileClose $0
  check:
  IfFileExists "$INSTDIR\puntwijzer-check.exe" 0 done
  ClearErrors
  FileOpen $0 "$INSTDIR\puntwijzer-check.exe" a
  IfErrors open
  FileClose $0
  Goto done
  open:
  MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${RUNNING}" /SD IDCANCEL IDRETRY retry
  SetErrorLevel 2
  Quit
  done:
FunctionEnd
!macroend
!insertmacro WAIT_UNTIL_CLOSED ""
!insertmacro WAIT_UNTIL_CLOSED "un."

Function un.onInit
  SetShellVarContext all
  SetRegView 64
  Call un.WaitUntilClosed
FunctionEnd

Section "Install"
  Call WaitUntilClosed
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*.*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the program in the Documents folder of whoever
  ; starts it; Windows fills in the variable when the shortcut is used.
  CreateDirectory "$SMPROGRAMS"
  StrCpy $OUTDIR "%USERPROFILE%\Documents"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\Puntwijzer.exe" "" "$INSTDIR\Puntwijzer.exe" 0
  SetOutPath "$INSTDIR"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Puntwijzer.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  ClearErrors
  !include "${FILES}"
  IfErrors 0 removed
  ; A file that would not go: the key stays, and so does the uninstaller.
  MessageBox MB_OK|MB_ICONSTOP "Niet alle bestanden van ${PRODUCT} konden worden verwijderd. Sluit ${PRODUCT} en verwijder het opnieuw via Apps en onderdelen." /SD IDOK
  SetErrorLevel 2
  Quit
  removed:
  !include "${FOLDERS}"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
