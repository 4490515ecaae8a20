#include "editor/qt/dlg_edit_dialog.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QTextOption>

#include "qt/design_font.h"
#include "qt/twips.h"

namespace gm::qt {
namespace {

// The example: a ruler and a sample record, 21 half-width positions each,
// and the lengths that cut the record into "0123", "東京都    ", "ABCDE",
// "00". The ruler lines up only in a fixed-pitch font in which a full-width
// character is exactly two half-width ones wide.
constexpr const char* kSampleRecord = "-----+----+----+----+\n0123東京都    ABCDE00\n";
constexpr const char* kSampleLengths = " 4\n10\n 5\n 2\n";

QTextEdit* makeTextBox(QWidget* parent, const TwipsScale& scale, const TwipsRect& place, Qt::Alignment alignment) {
  auto* box = new QTextEdit(parent);
  box->setGeometry(scale.rect(place));
  box->setAcceptRichText(false);
  box->setTabChangesFocus(true);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setFocusPolicy(Qt::StrongFocus);
  QTextOption option = box->document()->defaultTextOption();
  option.setAlignment(alignment);
  box->document()->setDefaultTextOption(option);
  return box;
}

void makeReadOnly(QTextEdit* box) {
  box->setReadOnly(true);
  // A read-only box still takes the focus and a keyboard selection.
  box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

QLabel* makeLabel(QWidget* parent, const TwipsScale& scale, int left, int top, const char* text) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->move(scale.point(left, top));
  label->adjustSize();  // sized to its text
  return label;
}

QFont fontOf(const QStringList& families, qreal points, QFont::StyleHint hint) {
  QFont font;
  font.setFamilies(families);
  font.setPointSizeF(points);
  font.setStyleHint(hint);
  font.setWeight(QFont::Normal);
  return font;
}

}  // namespace

DlgEditDialog::DlgEditDialog(QWidget* owner, UiServices& ui)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      presenter_(*this, ui) {
  setObjectName("dlgEdit");
  setWindowTitle(QString::fromUtf8(dlgEdit::kCaption));
  setFont(designFont());
  const TwipsScale scale = TwipsScale::of(*this);
  setFixedSize(scale.size(3540, 6840));

  txtLen_ = makeTextBox(this, scale, {60, 60, 1035, 6735}, Qt::AlignRight);
  txtLen_->setObjectName("txtLen");
  txtLen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  okButton_ = new QPushButton("OK", this);
  okButton_->setObjectName("OKButton");
  okButton_->setGeometry(scale.rect({2160, 6420, 1215, 375}));
  // Not the default button: Enter in txtLen makes a new line.
  okButton_->setDefault(false);
  connect(okButton_, &QPushButton::clicked, this, [this] { presenter_.OKButton_Click(); });

  makeLabel(this, scale, 1200, 120, "フィールド長（半角文字数）を")->setObjectName("Label1");
  makeLabel(this, scale, 1200, 420, "1行に1つずつ入力します")->setObjectName("Label2");
  makeLabel(this, scale, 1200, 720, "※全角1文字なら「2」を入力")->setObjectName("Label3");

  // Never visible and without an action.
  auto* command1 = new QPushButton(QString::fromUtf8("キャンセル"), this);
  command1->setObjectName("Command1");
  command1->setGeometry(scale.rect({2160, 5940, 1215, 375}));
  command1->setVisible(false);

  text1_ = makeTextBox(this, scale, {1200, 1080, 2235, 735}, Qt::AlignLeft);
  text1_->setObjectName("Text1");
  // "ＭＳ 明朝" where it exists; IPA明朝 is as fixed-pitch with full-width
  // characters two half-width ones wide.
  text1_->setFont(fontOf({QString::fromUtf8("ＭＳ 明朝"), "MS Mincho", "IPAMincho"}, 9, QFont::TypeWriter));
  text1_->setPlainText(QString::fromUtf8(kSampleRecord));
  makeReadOnly(text1_);

  text2_ = makeTextBox(this, scale, {1620, 1980, 735, 1155}, Qt::AlignRight);
  text2_->setObjectName("Text2");
  text2_->setFont(fontOf({QString::fromUtf8("ＭＳ Ｐゴシック"), "MS PGothic", "IPAPGothic"}, 9.75, QFont::SansSerif));
  text2_->setPlainText(QString::fromUtf8(kSampleLengths));
  makeReadOnly(text2_);

  makeLabel(this, scale, 1260, 1980, "例）")->setObjectName("Label4");

  setTabOrder(txtLen_, okButton_);
  setTabOrder(okButton_, command1);
  setTabOrder(command1, text1_);
  setTabOrder(text1_, text2_);
  txtLen_->setFocus();

  // The dialog sees key presses before the focused control.
  installEventFilter(this);
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

std::string DlgEditDialog::lengthText() {
  QString text = txtLen_->toPlainText();
  text.replace('\n', "\r\n");
  return text.toStdString();
}

void DlgEditDialog::hideDialog() { QDialog::hide(); }

bool DlgEditDialog::showModal() {
  closed_ = false;
  exec();
  return closed_;
}

bool DlgEditDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
      // Claim Esc before any shortcut or the control itself sees it.
      if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
      }
      if (presenter_.Form_KeyPress(kKeyEscape)) return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void DlgEditDialog::closeEvent(QCloseEvent* event) {
  presenter_.Form_QueryUnload();
  closed_ = true;
  event->accept();
}

}  // namespace gm::qt
