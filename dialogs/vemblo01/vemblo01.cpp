// vemblo01: a modal dialog with one of each standard control. Every change made in the dialog is
// reported at once as one of six lines in the main window, and the choices survive from one
// opening of the dialog to the next.
#include "shell.h"
#include "resource.h"

// The six report lines: sex, nationality, age, region, pet, scroll position.
static const int nLines = 6;
static WCHAR szLines[nLines][64];

static const WCHAR szRegion[][16] = {L"北海道", L"本州", L"四国", L"九州", L"沖縄", L"その他"};
static const WCHAR szPet[][16] = {L"飼っていない", L"犬", L"猫", L"ねずみ", L"馬"};
static const int nRegions = ARRAYSIZE(szRegion);
static const int nPets = ARRAYSIZE(szPet);

// The choices, kept while the process lives, so that each opening of the dialog shows them.
static int nSex;             // 0 = 男, 1 = 女
static int nCountry;         // 0 = 日本, 1 = 日本以外
static int bOver20;          // 1 = 20歳以上
static int nRegion;          // index into szRegion
static int nPet;             // index into szPet
static int nScrollPos = 50;  // shown by the scroll bar and the edit box

static const int nScrollMin = 0;
static const int nScrollMax = 100;

static HWND hParent;  // the main window, owner of the dialog
static HWND hMale, hFemale, hJapan, hAbroad;
static HWND hCheck, hCombo, hList, hEdit, hScroll;

static int ClampPos(int n)
{
    if (n < nScrollMin)
        return nScrollMin;
    if (n > nScrollMax)
        return nScrollMax;
    return n;
}

static void SetSexLine(void)
{
    lstrcpyW(szLines[0], nSex == 0 ? L"男が選択されました" : L"女が選択されました");
}

static void SetCountryLine(void)
{
    lstrcpyW(szLines[1], nCountry == 0 ? L"日本が選択されました" : L"日本以外が選択されました");
}

static void SetAgeLine(void)
{
    lstrcpyW(szLines[2], bOver20 ? L"20歳以上です" : L"20歳未満です");
}

static void SetRegionLine(void)
{
    wsprintfW(szLines[3], L"%sが選択されました", szRegion[nRegion]);
}

static void SetPetLine(void)
{
    wsprintfW(szLines[4], L"%sが選択されました", szPet[nPet]);
}

static void SetScrollLine(void)
{
    wsprintfW(szLines[5], L"スクロールバーの位置=%03d", nScrollPos);
}

// The main window shows each change while the dialog is still open.
static void ShowLines(void)
{
    InvalidateRect(hParent, NULL, TRUE);
}

static void OnPaint(HWND hwnd)
{
    PAINTSTRUCT ps;
    HDC hdc = BeginPaint(hwnd, &ps);
    for (int i = 0; i < nLines; i++)
        TextOutW(hdc, 10, 10 + 20 * i, szLines[i], lstrlenW(szLines[i]));
    EndPaint(hwnd, &ps);
}

// Windows reports a click when an unchecked radio button receives the focus, and leaves it
// unchecked: each opening of the dialog with 女 chosen gives the focus to 男, the first tab stop.
// Only a click that leaves its radio button checked is a choice.
static BOOL IsChecked(HWND hButton)
{
    return SendMessageW(hButton, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

static void SetNumberText(void)
{
    WCHAR szNumber[16];
    wsprintfW(szNumber, L"%03d", nScrollPos);
    // The edit box reports the change, and its handler reads the same number back.
    SetWindowTextW(hEdit, szNumber);
}

static void OnInitDialog(HWND hwndDlg)
{
    hParent = GetParent(hwndDlg);
    hMale = GetDlgItem(hwndDlg, IDC_MALE);
    hFemale = GetDlgItem(hwndDlg, IDC_FEMALE);
    hJapan = GetDlgItem(hwndDlg, IDC_JAPAN);
    hAbroad = GetDlgItem(hwndDlg, IDC_ABROAD);
    hCheck = GetDlgItem(hwndDlg, IDC_OVER20);
    hCombo = GetDlgItem(hwndDlg, IDC_REGION);
    hList = GetDlgItem(hwndDlg, IDC_PET);
    hEdit = GetDlgItem(hwndDlg, IDC_NUMBER);
    hScroll = GetDlgItem(hwndDlg, IDC_SCROLL);

    SetScrollRange(hScroll, SB_CTL, nScrollMin, nScrollMax, TRUE);
    SetScrollPos(hScroll, SB_CTL, nScrollPos, TRUE);

    SendMessageW(nSex == 0 ? hMale : hFemale, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(nCountry == 0 ? hJapan : hAbroad, BM_SETCHECK, BST_CHECKED, 0);
    SendMessageW(hCheck, BM_SETCHECK, bOver20 == 1 ? BST_CHECKED : BST_UNCHECKED, 0);

    for (int i = 0; i < nRegions; i++)
        SendMessageW(hCombo, CB_ADDSTRING, 0, (LPARAM)szRegion[i]);
    for (int i = 0; i < nPets; i++)
        SendMessageW(hList, LB_ADDSTRING, 0, (LPARAM)szPet[i]);
    SendMessageW(hCombo, CB_SETCURSEL, nRegion, 0);
    SendMessageW(hList, LB_SETCURSEL, nPet, 0);

    SetNumberText();
}

static void OnNumberChanged(HWND hwndDlg)
{
    // Not a number, or one of 2^31 and more, reads as 0 or below and counts as 0.
    int n = ClampPos((int)GetDlgItemInt(hwndDlg, IDC_NUMBER, NULL, FALSE));
    nScrollPos = n;
    SetScrollPos(hScroll, SB_CTL, n, TRUE);
    SetScrollLine();
    ShowLines();
}

static void OnOK(HWND hwndDlg)
{
    // The row handlers keep the state current, so the controls are not read again.
    SetSexLine();
    SetCountryLine();
    SetAgeLine();
    SetRegionLine();
    SetPetLine();
    SetScrollLine();
    ShowLines();
    EndDialog(hwndDlg, IDOK);
}

static BOOL OnCommand(HWND hwndDlg, int id)
{
    int sel;
    switch (id) {
    case IDC_MALE:
        if (!IsChecked(hMale))
            return TRUE;
        nSex = 0;
        SetSexLine();
        break;
    case IDC_FEMALE:
        if (!IsChecked(hFemale))
            return TRUE;
        nSex = 1;
        SetSexLine();
        break;
    case IDC_JAPAN:
        if (!IsChecked(hJapan))
            return TRUE;
        nCountry = 0;
        SetCountryLine();
        break;
    case IDC_ABROAD:
        if (!IsChecked(hAbroad))
            return TRUE;
        nCountry = 1;
        SetCountryLine();
        break;
    case IDC_OVER20:
        bOver20 = IsChecked(hCheck) ? 1 : 0;
        SetAgeLine();
        break;
    case IDC_REGION:
        // Text typed into the combo box's edit field selects nothing: the last region chosen
        // from the list stays, and so does its line.
        sel = (int)SendMessageW(hCombo, CB_GETCURSEL, 0, 0);
        if (sel < 0 || sel >= nRegions)
            return TRUE;
        nRegion = sel;
        SetRegionLine();
        break;
    case IDC_PET:
        // Likewise, a list box without a selection keeps the last pet chosen.
        sel = (int)SendMessageW(hList, LB_GETCURSEL, 0, 0);
        if (sel < 0 || sel >= nPets)
            return TRUE;
        nPet = sel;
        SetPetLine();
        break;
    case IDC_NUMBER:
        OnNumberChanged(hwndDlg);
        return TRUE;
    case IDOK:
        OnOK(hwndDlg);
        return TRUE;
    case IDCANCEL:
        // Whatever the handlers did stays done.
        EndDialog(hwndDlg, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
    ShowLines();
    return TRUE;
}

static BOOL OnHScroll(WPARAM wParam, LPARAM lParam)
{
    if ((HWND)lParam != hScroll)
        return FALSE;
    switch (LOWORD(wParam)) {
    case SB_LINELEFT:
        nScrollPos = ClampPos(nScrollPos - 1);
        break;
    case SB_LINERIGHT:
        nScrollPos = ClampPos(nScrollPos + 1);
        break;
    case SB_PAGELEFT:
        nScrollPos = ClampPos(nScrollPos - 10);
        break;
    case SB_PAGERIGHT:
        nScrollPos = ClampPos(nScrollPos + 10);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nScrollPos = HIWORD(wParam);
        break;
    case SB_LEFT:
        nScrollPos = nScrollMin;
        break;
    case SB_RIGHT:
        nScrollPos = nScrollMax;
        break;
    }
    // Every code, SB_ENDSCROLL included, shows the position again in all three places.
    SetScrollPos(hScroll, SB_CTL, nScrollPos, TRUE);
    SetNumberText();
    SetScrollLine();
    ShowLines();
    return TRUE;
}

static INT_PTR CALLBACK ControlsDlgProc(HWND hwndDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_INITDIALOG:
        OnInitDialog(hwndDlg);
        return TRUE;
    case WM_COMMAND:
        // Every notification of a control runs its handler; the code is not looked at. A radio
        // button's handler acts only while the button is checked (IsChecked).
        return OnCommand(hwndDlg, LOWORD(wParam));
    case WM_HSCROLL:
        return OnHScroll(wParam, lParam);
    }
    return FALSE;
}

static LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_PAINT:
        OnPaint(hwnd);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_EXIT:
            SendMessageW(hwnd, WM_CLOSE, 0, 0);
            break;
        case IDM_DIALOG:
            DialogBoxParamW(hInst, L"MYDLG", hwnd, ControlsDlgProc, 0);
            break;
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

const ShellConfig shellConfig = {
    .pszClassName = L"vemblo01",
    .pszTitle = L"ミルテアコントロール",
    .pfnWndProc = MainWndProc,
    .pszMenu = L"MYMENU",
    .nWidth = 270,
    .nHeight = 200,
};
