#pragma once
class QApplication;

// The look every program of the suite shares: right to left, a Persian font (Tahoma where it
// exists, then Noto Sans Arabic UI / Noto Naskh Arabic / Vazirmatn), the program's own title.
void applyPersianLook(QApplication &app);
