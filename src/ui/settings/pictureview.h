#pragma once
#include <QImage>
#include <QWidget>

// Shows one picture centred and scaled to fit, its proportions kept; nothing when the picture is
// empty.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);
    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void clear() { setPicture(QImage()); }
    // Where the picture is drawn inside the widget.
    QRect pictureRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_picture;
};
