; The per-user installer of the Windows programs, made by make-installer:
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.1 -DSTAGE=folder -DICON=gridmorph.ico
;            [-DDESKTOP] -DOUTFILE=gridmorph-setup.exe gridmorph.nsi
;
; STAGE holds gridmorph-convert.exe, and gridmorph.exe when DESKTOP is
; defined. Everything goes where the user may write without an
; administrator: the programs into the user's own programs folder
; (%LOCALAPPDATA%\Programs\gridmorph), the Start menu entry into the user's
; Start menu, the registry keys under HKCU. The program folder stays
; writable, so the desktop program keeps gridmorph.ini beside itself (the
; copy it would keep in %APPDATA%\gridmorph were the folder read-only is the
; user's own, and an uninstall leaves it).
;
; The desktop program is offered under "Open with" for .csv, .tsv and .txt
; files, through its own ProgID in each type's OpenWithProgids and through
; Applications\gridmorph.exe; no type's default program is changed.
;
; The uninstaller removes exactly what the installer made: its files (and
; the settings file the desktop program keeps in the program folder), the
; folder if nothing else is left in it, the Start menu entry and the keys,
; and of the file types' keys only its own values, and the type's key only
; when the installer made it (nothing else left in it).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\gridmorph"
!define CLASSES "Software\Classes"
!define PROGID "gridmorph.TextData"
!define APPLICATION_KEY "${CLASSES}\Applications\gridmorph.exe"

Name "gridmorph ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\gridmorph"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifdef DESKTOP
  !define MUI_FINISHPAGE_RUN "$INSTDIR\gridmorph.exe"
  !insertmacro MUI_PAGE_FINISH
!endif
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one used when the user's is neither.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString TypeName ${LANG_JAPANESE} "テキスト データ ファイル"
LangString TypeName ${LANG_ENGLISH} "Text data file"

VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductName" "gridmorph"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileDescription" "gridmorph setup"
VIAddVersionKey /LANG=${LANG_JAPANESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_JAPANESE} "LegalCopyright" "Copyright (c) 2026 the gridmorph developers (MIT License)"

; Tells Explorer that file types changed (SHCNE_ASSOCCHANGED), so that
; "Open with" shows the change at once.
!macro AssociationsChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

!ifdef DESKTOP
!macro OfferForType extension
  WriteRegStr HKCU "${CLASSES}\${extension}\OpenWithProgids" "${PROGID}" ""
  WriteRegStr HKCU "${APPLICATION_KEY}\SupportedTypes" "${extension}" ""
!macroend
!endif

; Takes the installer's value out of a type's OpenWithProgids; the key, and
; the type's own key, go only when nothing else is left in them.
!macro WithdrawFromType extension
  DeleteRegValue HKCU "${CLASSES}\${extension}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "${CLASSES}\${extension}\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "${CLASSES}\${extension}"
!macroend

Section "gridmorph"
  SetOutPath "$INSTDIR"
  File "${STAGE}/gridmorph-convert.exe"
  WriteUninstaller "$INSTDIR\uninstall.exe"

!ifdef DESKTOP
  File "${STAGE}/gridmorph.exe"
  CreateShortcut "$SMPROGRAMS\gridmorph.lnk" "$INSTDIR\gridmorph.exe"

  ; The program takes the whole command line, quotes removed, as the file.
  WriteRegStr HKCU "${CLASSES}\${PROGID}" "" "$(TypeName)"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\DefaultIcon" "" "$INSTDIR\gridmorph.exe,0"
  WriteRegStr HKCU "${CLASSES}\${PROGID}\shell\open\command" "" '"$INSTDIR\gridmorph.exe" "%1"'
  WriteRegStr HKCU "${APPLICATION_KEY}" "FriendlyAppName" "gridmorph"
  WriteRegStr HKCU "${APPLICATION_KEY}\DefaultIcon" "" "$INSTDIR\gridmorph.exe,0"
  WriteRegStr HKCU "${APPLICATION_KEY}\shell\open\command" "" '"$INSTDIR\gridmorph.exe" "%1"'
  !insertmacro OfferForType ".csv"
  !insertmacro OfferForType ".tsv"
  !insertmacro OfferForType ".txt"
  !insertmacro AssociationsChanged
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\gridmorph.exe,0"
!else
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\gridmorph-convert.exe,0"
!endif

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "gridmorph"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "the gridmorph developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Everything the installer may have made, whichever programs it held.
Section "Uninstall"
  Delete "$INSTDIR\gridmorph.exe"
  Delete "$INSTDIR\gridmorph-convert.exe"
  Delete "$INSTDIR\gridmorph.ini"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  ; The user's programs folder too when nothing else is left in it (Windows
  ; makes it again for the next program); never the folder around $INSTDIR.
  RMDir "$LOCALAPPDATA\Programs"
  ; The folder where the programs keep their records of what a run made
  ; (and recovery copies), only while it is empty: what is in it is the
  ; user's to keep.
  RMDir "$LOCALAPPDATA\gridmorph\runs"
  RMDir "$LOCALAPPDATA\gridmorph"
  Delete "$SMPROGRAMS\gridmorph.lnk"

  !insertmacro WithdrawFromType ".csv"
  !insertmacro WithdrawFromType ".tsv"
  !insertmacro WithdrawFromType ".txt"
  DeleteRegKey HKCU "${CLASSES}\${PROGID}"
  DeleteRegKey HKCU "${APPLICATION_KEY}"
  DeleteRegKey /ifempty HKCU "${CLASSES}\Applications"
  !insertmacro AssociationsChanged
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
