#pragma once

#include <QList>
#include <QString>
#include <initializer_list>
#include <utility>

namespace korvane {

// A layer grid (QTableWidget, or a view of a LayerGridModel) by object name,
// and what each of its columns is, said once: which cells take text (by any
// route), which a run empties as it starts and which numbers it reads all
// follow from it.
struct LayerTable {
  enum Role {
    Label,   // written by the program (the layer number): takes no text
    Number,  // a number the user types, read by the calculation
    Choice,  // a pick from a list or a name the user gives
    Output,  // written by a run: emptied as a run starts, takes no text
    Given,   // a Number while `givenBox` shows `givenItem`, else an Output
             // whose cells the user typed stay theirs until a run writes them
  };
  QString grid;
  QList<Role> roles = {};  // from column 0; columns beyond are labels
  // Put before a cell's name, as the window's other refusals of the table name it ("负摩阻力：").
  QString prefix = {};
  // A screen's table, written whole by the screen's own run (which 计算 may
  // invoke): its outputs are not emptied when 计算 starts, only kept as the
  // run left them.
  bool screen = false;
  // The box (object name) whose item `givenItem` makes the Given columns the user's.
  QString givenBox = {};
  int givenItem = 0;

  Role role(int column, bool given) const {
    const Role r = column >= 0 && column < roles.size() ? roles[column] : Label;
    return r == Given ? (given ? Number : Output) : r;
  }
  bool isGiven(int column) const { return column >= 0 && column < roles.size() && roles[column] == Given; }
  bool takesText(int column, bool given) const {
    const Role r = role(column, given);
    return r == Number || r == Choice;
  }
  // The columns a run writes under one basis or the other: the outputs and the given ones.
  QList<int> runColumns() const {
    QList<int> out;
    for (int c = 0; c < roles.size(); ++c) {
      if (roles[c] == Output || roles[c] == Given) out << c;
    }
    return out;
  }
  QList<int> columnsOf(Role wanted, bool given) const {
    QList<int> out;
    for (int c = 0; c < roles.size(); ++c) {
      if (role(c, given) == wanted) out << c;
    }
    return out;
  }
};

// Roles by runs: {{LayerTable::Label, 1}, {LayerTable::Number, 4}, …}.
inline QList<LayerTable::Role> Roles(std::initializer_list<std::pair<LayerTable::Role, int>> runs) {
  QList<LayerTable::Role> out;
  for (const auto& [role, count] : runs) {
    for (int i = 0; i < count; ++i) out << role;
  }
  return out;
}

}  // namespace korvane
