#pragma once

#include <string>

#include "Object.h"

enum ViewObjectLocation {
    UPPER_LEFT = 0,
    UPPER_MIDDLE = 1,
    UPPER_RIGHT = 2,
    LOWER_LEFT = 3,
    LOWER_MIDDLE = 4,
    LOWER_RIGHT = 5,
};

// An on-screen counter: a label and a value, optionally framed, at one of six
// places of the screen, changed by view events that carry its label as tag.
// Its position is in screen coordinates.
class ViewObject : public Object {
  public:
    ViewObject();
    ViewObject(std::string label, int value, ViewObjectLocation location, bool border, int color);
    ~ViewObject() override;
    int eventHandler(Event* event) override;
    void draw() override;
    // Its position is a screen cell: it is drawn wherever the view is.
    bool isAlwaysDrawn() const override;

    std::string getViewString() const;
    void setViewString(std::string label);
    int getValue() const;
    void setValue(int value);
    bool getBorder() const;
    void setBorder(bool border);
    int getColor() const;
    void setColor(int color);
    // Places the object at once; the row depends on the border set before.
    void setLocation(ViewObjectLocation location);

  private:
    std::string label;  // also the tag of the view events meant for this counter
    int value;
    bool border;
    int color;
};
