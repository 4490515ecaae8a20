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
; when the installer made it (nothing else left in it); of the keys around
; its own, HKCU\Software\Classes and the list of installed programs, those
; the installer made, while nothing else is in them.
;
; The Japanese pages keep their captions whole where the language file's
; font is missing (Wine): see PageFontFunctions.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"

!define UNINSTALL_LIST "Software\Microsoft\Windows\CurrentVersion\Uninstall"
!define UNINSTALL_KEY "${UNINSTALL_LIST}\gridmorph"
!define CLASSES "Software\Classes"
!define PROGID "gridmorph.TextData"
!define APPLICATION_KEY "${CLASSES}\Applications\gridmorph.exe"

Name "gridmorph ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\gridmorph"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_CUSTOMFUNCTION_GUIINIT WindowShown
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.WindowShown
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PageShown
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PageShown
!insertmacro MUI_PAGE_INSTFILES
!ifdef DESKTOP
  !define MUI_FINISHPAGE_RUN "$INSTDIR\gridmorph.exe"
  !define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishPageShown
  !insertmacro MUI_PAGE_FINISH
!endif
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.PageShown
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.PageShown
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one used when the user's is neither.
!insertmacro MUI_LANGUAGE "Japanese"
!insertmacro MUI_LANGUAGE "English"

LangString TypeName ${LANG_JAPANESE} "テキスト データ ファイル"
LangString TypeName ${LANG_ENGLISH} "Text data file"

; The Japanese pages are laid out for the language file's font, ＭＳ Ｐゴシック
; 9 pt. Where that face is missing (Wine; a Windows without the Japanese
; fonts) the system puts a fixed-pitch Gothic in its place, whose
; full-width kana overflow the buttons and labels ("ンストール(I" for
; "インストール(I)"). The pages' texts take instead the first proportional
; Japanese Gothic the system has, from the faces the program's own windows
; choose from (src/common/window_design.cc), at the language file's size;
; the layout stays as it is but for the buttons (WindowShown). When the
; system has none of the faces, the pages keep their own font; in English
; nothing changes.
Var PageFace
Var PageFont
Var PageBoldFont

; Jumps to `found` with FACE in PageFace when the system has it (the face
; of the font made for it is not the face made for a name no font has,
; which is in $R0).
!macro TryPageFace UN FACE
  Push "${FACE}"
  Call ${UN}ResolvedFace
  Pop $R1
  StrCmp $R1 $R0 +3
  StrCpy $PageFace "${FACE}"
  Goto found
!macroend

!macro PageFontFunctions UN
; The page fonts in the first of the faces the system has; none when it
; has none of them.
Function ${UN}ChoosePageFont
  StrCmp $LANGUAGE ${LANG_JAPANESE} 0 done
  Push "gridmorph-no-such-face"
  Call ${UN}ResolvedFace
  Pop $R0
  !insertmacro TryPageFace "${UN}" "MS UI Gothic"
  !insertmacro TryPageFace "${UN}" "ＭＳ Ｐゴシック"
  !insertmacro TryPageFace "${UN}" "MS PGothic"
  !insertmacro TryPageFace "${UN}" "IPAPGothic"
  Return
  found:
  CreateFont $PageFont $PageFace "$(^FontSize)"
  CreateFont $PageBoldFont $PageFace "$(^FontSize)" 700
  done:
FunctionEnd

; The face the system gives a font asked for by the face on the stack.
Function ${UN}ResolvedFace
  Exch $0
  Push $1
  Push $2
  Push $3
  CreateFont $1 $0 "$(^FontSize)"
  System::Call 'user32::GetDC(p 0) p .r2'
  System::Call 'gdi32::SelectObject(p r2, p r1) p .r3'
  System::Call 'gdi32::GetTextFaceW(p r2, i ${NSIS_MAX_STRLEN}, w .r0)'
  System::Call 'gdi32::SelectObject(p r2, p r3)'
  System::Call 'user32::ReleaseDC(p 0, p r2)'
  System::Call 'gdi32::DeleteObject(p r1)'
  Pop $3
  Pop $2
  Pop $1
  Exch $0
FunctionEnd

; Every child of the window on the stack in the page font.
Function ${UN}UsePageFont
  Exch $0
  Push $1
  StrCpy $1 0
  loop:
    FindWindow $1 "" "" $0 $1
    StrCmp $1 0 done
    SendMessage $1 ${WM_SETFONT} $PageFont 1
    Goto loop
  done:
  Pop $1
  Pop $0
FunctionEnd

; Pushed: how many fifths of its width the button moves left, then the
; button's id. Moves that button of the outer window so far left and makes
; it a fifth wider.
Function ${UN}WidenButton
  Exch $0
  Exch
  Exch $1
  Push $2
  Push $3
  Push $4
  Push $5
  Push $6
  Push $7
  GetDlgItem $2 $HWNDPARENT $0
  System::Call '*(i 0, i 0, i 0, i 0) p .r3'
  System::Call 'user32::GetWindowRect(p r2, p r3)'
  System::Call 'user32::MapWindowPoints(p 0, p $HWNDPARENT, p r3, i 2)'
  System::Call '*$3(i .r4, i .r5, i .r6, i .r7)'
  System::Free $3
  IntOp $6 $6 - $4
  IntOp $7 $7 - $5
  IntOp $3 $6 / 5
  IntOp $1 $1 * $3
  IntOp $4 $4 - $1
  IntOp $6 $6 + $3
  ; SWP_NOZORDER | SWP_NOACTIVATE
  System::Call 'user32::SetWindowPos(p r2, p 0, i r4, i r5, i r6, i r7, i 0x14)'
  Pop $7
  Pop $6
  Pop $5
  Pop $4
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; The outer window: buttons, header (its title bold, as Modern UI has it)
; and branding. The buttons' Japanese captions ("インストール(I)") fill the
; 50 dialog units the pages give a button to its edges even in a
; proportional face: each of the three is made a fifth wider, Cancel
; keeping its right edge and Back and Next moving left with it.
Function ${UN}WindowShown
  StrCmp $LANGUAGE ${LANG_JAPANESE} 0 done
  Push 1
  Push 2
  Call ${UN}WidenButton
  Push 2
  Push 1
  Call ${UN}WidenButton
  Push 3
  Push 3
  Call ${UN}WidenButton
  Call ${UN}ChoosePageFont
  StrCmp $PageFont "" done
  Push $HWNDPARENT
  Call ${UN}UsePageFont
  GetDlgItem $0 $HWNDPARENT 1037
  SendMessage $0 ${WM_SETFONT} $PageBoldFont 1
  done:
FunctionEnd

; The page inside it.
Function ${UN}PageShown
  StrCmp $PageFont "" done
  FindWindow $0 "#32770" "" $HWNDPARENT
  Push $0
  Call ${UN}UsePageFont
  done:
FunctionEnd
!macroend
!insertmacro PageFontFunctions ""
!insertmacro PageFontFunctions "un."

!ifdef DESKTOP
; The finish page fills the window; its title is large and bold, as
; Modern UI makes it.
Function FinishPageShown
  StrCmp $PageFont "" done
  Push $mui.FinishPage
  Call UsePageFont
  CreateFont $0 $PageFace 12 700
  SendMessage $mui.FinishPage.Title ${WM_SETFONT} $0 1
  done:
FunctionEnd
!endif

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

; The keys its entries go in that a profile may lack (a new one, Wine's):
; HKCU\Software\Classes and the list of installed programs. The install
; notes in its uninstall entry each one it made, or that an earlier install
; of it made; the uninstall removes those, and only while nothing is left
; in them. A key that was there before the first install stays.
Var ClassesKeyMade
Var UninstallListMade
!macro NoteKeyMade KEY VAR ENTRY_VALUE
  ReadRegDWORD ${VAR} HKCU "${UNINSTALL_KEY}" "${ENTRY_VALUE}"
  ${If} ${VAR} != 1
    StrCpy ${VAR} 0
    ClearErrors
    EnumRegKey $0 HKCU "${KEY}" 0
    ${If} ${Errors}
      StrCpy ${VAR} 1
    ${EndIf}
  ${EndIf}
!macroend
!macro RemoveKeyIfMade KEY VAR
  ${If} ${VAR} == 1
    DeleteRegKey /ifempty HKCU "${KEY}"
  ${EndIf}
!macroend

; Takes the installer's value out of a type's OpenWithProgids; the key, and
; the type's own key, go only when nothing else is left in them.
!macro WithdrawFromType extension
  DeleteRegValue HKCU "${CLASSES}\${extension}\OpenWithProgids" "${PROGID}"
  DeleteRegKey /ifempty HKCU "${CLASSES}\${extension}\OpenWithProgids"
  DeleteRegKey /ifempty HKCU "${CLASSES}\${extension}"
!macroend

Section "gridmorph"
  ; Before anything is written.
  !insertmacro NoteKeyMade "${CLASSES}" $ClassesKeyMade "ClassesKeyMade"
  !insertmacro NoteKeyMade "${UNINSTALL_LIST}" $UninstallListMade "UninstallListMade"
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
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "ClassesKeyMade" $ClassesKeyMade
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "UninstallListMade" $UninstallListMade
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Everything the installer may have made, whichever programs it held.
Section "Uninstall"
  ; What the entry says, before the entry goes.
  ReadRegDWORD $ClassesKeyMade HKCU "${UNINSTALL_KEY}" "ClassesKeyMade"
  ReadRegDWORD $UninstallListMade HKCU "${UNINSTALL_KEY}" "UninstallListMade"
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
  !insertmacro RemoveKeyIfMade "${CLASSES}" $ClassesKeyMade
  !insertmacro AssociationsChanged
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  !insertmacro RemoveKeyIfMade "${UNINSTALL_LIST}" $UninstallListMade
SectionEnd
