// The directory browser's model: directories only, from the root down. Revealing a directory
// shows the way down to it (each directory above with only the next one on the way) and its
// own subdirectories; a directory's other subdirectories are read when it is opened, on a
// worker thread, and inserted sorted around the way down, so a parent of 20,000 directories
// costs nothing until the user opens it and never stalls the window.
#pragma once

#include <QAbstractItemModel>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <memory>
#include <vector>

class DirectoryTree : public QAbstractItemModel {
  Q_OBJECT
 public:
  explicit DirectoryTree(QObject* parent = nullptr);
  /// Waits for the reads in progress.
  ~DirectoryTree() override;

  /// Shows the way from the root down to `path` (an absolute path), emits revealed() with its
  /// index (or the deepest one that exists), and reads its subdirectories.
  void reveal(const QString& path);
  /// Reads all subdirectories of a directory not read yet (also one on the way down, which
  /// expanding it does not read), in the background.
  void open(const QModelIndex& index);
  /// The index of a directory already read, else an invalid index.
  QModelIndex index(const QString& path) const;
  QString filePath(const QModelIndex& index) const;
  /// Whether a directory is being read.
  bool reading() const { return readsInProgress_ > 0; }

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 signals:
  void revealed(const QModelIndex& index);
  /// The subdirectories of `path` have been read and inserted.
  void directoryLoaded(const QString& path);

 private:
  struct Node {
    QString name;
    QString path;
    Node* parent = nullptr;
    int row = 0;
    bool read = false;
    bool reading = false;
    std::vector<std::unique_ptr<Node>> children;
  };
  Node* nodeOf(const QModelIndex& index) const;
  QModelIndex indexOf(const Node* node) const;
  /// Starts reading the node's subdirectories on the worker thread.
  void read(Node* node);
  void insertChildren(Node* node, const QStringList& names);
  /// Inserts new children named `names` (sorted) at `row`.
  void insertRun(Node* node, std::size_t row, const QStringList& names);
  /// Adds the next directory on the way to the revealed path under an unread `node`.
  Node* addWayDown(Node* node);
  /// Goes one directory further toward the path being revealed.
  void continueReveal(Node* node);
  void finishReveal(Node* node);
  /// The child of `node` on the way down to `path`, or nothing (not read, or not there).
  static Node* nextOnTheWay(const Node* node, const QString& path);

  Node invisibleRoot_;
  QString revealing_;
  int readsInProgress_ = 0;
  QIcon folder_;
  QThreadPool readers_;
};
