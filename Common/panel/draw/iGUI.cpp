/*
 * Composes boxes, handles and the x, y, width, height calls from the layer's virtual primitives.
 * Nothing here touches a port directly, so origin offset, colours and pen style are applied once,
 * inside those primitives.
 */
#include "panel/draw/iGUI.h"

#include "panel/draw/LayerImage.h"

void iGUI::DrawCrossedBox(const SLayerRect& r) {
    EraseRect(r);
    FrameRect(r);
    DrawLine(r.left, r.top, r.right - 1, r.bottom - 1);
    DrawLine(r.left, r.bottom - 1, r.right - 1, r.top);
}

void iGUI::DrawSelectionHandles(const SLayerRect& r) {
    EraseRect(r);
    FrameRect(r);
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    // Right and bottom are exclusive: with left 0 and right 100, midX is 50, the middle handles
    // cover 45 to 54 and the right ones 90 to 99. In a rectangle narrower than 10 pixels, right -
    // 10 lands left of its edge.
    const wxPoint handles[] = {
        {r.left, r.top},         {r.right - 10, r.top},
        {r.left, r.bottom - 10}, {r.right - 10, r.bottom - 10},
        {r.left, midY - 5},      {r.right - 10, midY - 5},
        {midX - 5, r.top},       {midX - 5, r.bottom - 10},
    };
    for (const wxPoint& h : handles) FrameRectXYWH(h.x, h.y, 10, 10);
}

void iGUI::FrameRectXYWH(int x, int y, int width, int height) {
    FrameRect(SLayerRect::XYWH(x, y, width, height));
}

void iGUI::EraseRectXYWH(int x, int y, int width, int height) {
    EraseRect(SLayerRect::XYWH(x, y, width, height));
}

void iGUI::FillRectXYWH(int x, int y, int width, int height) {
    FillRect(SLayerRect::XYWH(x, y, width, height));
}

void iGUI::DrawImageXY(CLayerImage& image, int x, int y) {
    DrawImage(image, SLayerRect::XYWH(x, y, image.GetWidth(), image.GetHeight()));
}

void iGUI::DrawImageMaskedXY(CLayerImage& image, int x, int y) {
    DrawImageMasked(image, SLayerRect::XYWH(x, y, image.GetWidth(), image.GetHeight()));
}
