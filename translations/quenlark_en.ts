<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ja_JP">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Quenlark</translation>
    </message>
    <message>
        <source>クエンラーク Version %1</source>
        <translation>Quenlark Version %1</translation>
    </message>
    <message>
        <source>拡張子別ファイル集計ツール</source>
        <translation>File counter by extension</translation>
    </message>
</context>
<context>
    <name>CExtMaiDlg</name>
    <message>
        <source>詳細 - %1</source>
        <translation>Details - %1</translation>
    </message>
    <message>
        <source>ファイルとフォルダ</source>
        <translation>Files and folders</translation>
    </message>
    <message>
        <source>CSVで保存...</source>
        <translation>Save as CSV...</translation>
    </message>
    <message>
        <source>パスをコピー</source>
        <translation>Copy Paths</translation>
    </message>
    <message>
        <source>ファイルの場所を開く</source>
        <translation>Open Containing Folder</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>フォルダ選択(&amp;I)...</source>
        <translation>Choose &amp;Folder...</translation>
    </message>
    <message>
        <source>フォルダ選択
フォルダ選択</source>
        <translation>Choose a folder to count
Choose Folder</translation>
    </message>
    <message>
        <source>集計結果を保存(&amp;A)...</source>
        <translation>Save Results &amp;As...</translation>
    </message>
    <message>
        <source>集計結果を保存
集計結果を保存</source>
        <translation>Save the results to a file
Save Results</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>印刷(&amp;P)...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>表示中の集計結果を印刷
印刷</source>
        <translation>Print the results shown
Print</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>印刷プレビュー(&amp;V)</source>
        <translation>Print Pre&amp;view</translation>
    </message>
    <message>
        <source>プリンタの設定(&amp;R)...</source>
        <translation>P&amp;rint Setup...</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>ツールバー(&amp;T)</source>
        <translation>&amp;Toolbar</translation>
    </message>
    <message>
        <source>ステータスバー(&amp;S)</source>
        <translation>&amp;Status Bar</translation>
    </message>
    <message>
        <source>集計結果をクリア(&amp;N)</source>
        <translation>&amp;Clear Results</translation>
    </message>
    <message>
        <source>集計結果をクリアする
クリア</source>
        <translation>Clear the results
Clear</translation>
    </message>
    <message>
        <source>最新の情報に更新(&amp;R)</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>すべて選択(&amp;A)</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>選択の切り替え(&amp;I)</source>
        <translation>&amp;Invert Selection</translation>
    </message>
    <message>
        <source>設定(&amp;O)...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About Quenlark...</translation>
    </message>
    <message>
        <source>バージョン情報
バージョン情報</source>
        <translation>Show the version
About Quenlark</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message numerus="yes">
        <source>集計中… %1 件</source>
        <translation>
            <numerusform>Counting… %1 entry</numerusform>
            <numerusform>Counting… %1 entries</numerusform>
        </translation>
    </message>
    <message>
        <source>最近選択したフォルダ</source>
        <translation>Recen&amp;t Folders</translation>
    </message>
    <message>
        <source>(なし)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>種類の数</source>
        <translation>Number of types</translation>
    </message>
    <message>
        <source>ファイルの数</source>
        <translation>Number of files</translation>
    </message>
    <message>
        <source>合計サイズ</source>
        <translation>Total size</translation>
    </message>
    <message>
        <source>二度目以降の集計</source>
        <translation>Second and later counts</translation>
    </message>
    <message>
        <source>統計(&amp;G)...</source>
        <translation>&amp;Graphs and Statistics...</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>見つかった拡張子の種類の数 (フォルダは数えません)</source>
        <translation>Number of extension types found (folders are not counted)</translation>
    </message>
    <message>
        <source>見つかったファイルの数</source>
        <translation>Number of files found</translation>
    </message>
    <message>
        <source>見つかったファイルの合計サイズ</source>
        <translation>Total size of the files found</translation>
    </message>
    <message>
        <source>次に集計したときに前回の結果をどうするか: 消去、追加、そのつど指定</source>
        <translation>What the next count does with the results shown: clear them, add to them, or ask</translation>
    </message>
    <message>
        <source>詳細(&amp;D)...</source>
        <translation>&amp;Details...</translation>
    </message>
    <message>
        <source>ツリーマップ(&amp;M)...</source>
        <translation>Tree&amp;map...</translation>
    </message>
</context>
<context>
    <name>CQuenlarkApp</name>
    <message>
        <source>設定ファイル「%1」を読み込めません。この回の設定は保存されません。</source>
        <translation>The settings file “%1” cannot be read. The settings of this run will not be saved.</translation>
    </message>
    <message>
        <source>設定ファイル「%1」に書き込めません。この回の設定は保存されません。</source>
        <translation>The settings file “%1” cannot be written. The settings of this run will not be saved.</translation>
    </message>
    <message>
        <source>ファイルを読み込めなくなったため、書き込みませんでした。</source>
        <translation>the file could no longer be read, so it was not written.</translation>
    </message>
    <message>
        <source>この回の設定を設定ファイル「%1」に保存できませんでした。%2</source>
        <translation>The settings of this run were not saved to the settings file “%1”: %2</translation>
    </message>
</context>
<context>
    <name>CQuenlarkView</name>
    <message>
        <source>集計結果</source>
        <translation>Results</translation>
    </message>
</context>
<context>
    <name>CSetteiDlg</name>
    <message>
        <source>整数を入力してください。</source>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>%1 から %2 までの整数を入力してください。</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>設定 - %1</source>
        <translation>Options - %1</translation>
    </message>
    <message>
        <source>二度目以降の集計</source>
        <translation>Second and later counts</translation>
    </message>
    <message>
        <source>前回の結果は消去(&amp;K)</source>
        <translation>Clea&amp;r the results</translation>
    </message>
    <message>
        <source>前回の結果に追加(&amp;A)</source>
        <translation>&amp;Add to the results</translation>
    </message>
    <message>
        <source>そのつど指定(&amp;D)</source>
        <translation>As&amp;k each time</translation>
    </message>
    <message>
        <source>サブフォルダも集計(&amp;B)</source>
        <translation>Count su&amp;bfolders</translation>
    </message>
    <message>
        <source>サイズの単位：</source>
        <translation>Size &amp;unit:</translation>
    </message>
    <message>
        <source>（自動）</source>
        <translation>(Auto)</translation>
    </message>
    <message>
        <source>「最近選択したフォルダ」の一覧</source>
        <translation>Recent Folders list</translation>
    </message>
    <message>
        <source>まで表示</source>
        <translation>at most</translation>
    </message>
    <message>
        <source>クリア(&amp;C)</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>常に手前に表示(&amp;V)</source>
        <translation>Always on &amp;top</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>最近選択したフォルダを表示する数</source>
        <translation>Number of recent folders shown</translation>
    </message>
</context>
<context>
    <name>CStatsDlg</name>
    <message>
        <source>ファイル数で比べる(&amp;C)</source>
        <translation>Compare by file &amp;count</translation>
    </message>
    <message>
        <source>縦軸を対数にする(&amp;L)</source>
        <translation>&amp;Logarithmic count axis</translation>
    </message>
    <message>
        <source>統計 - %1</source>
        <translation>Graphs and Statistics - %1</translation>
    </message>
    <message>
        <source>PNGで保存(&amp;P)...</source>
        <translation>Save as &amp;PNG...</translation>
    </message>
    <message>
        <source>SVGで保存(&amp;S)...</source>
        <translation>Save as &amp;SVG...</translation>
    </message>
    <message>
        <source>表をCSVで保存(&amp;V)...</source>
        <translation>Save Table as CS&amp;V...</translation>
    </message>
    <message>
        <source>印刷(&amp;R)...</source>
        <translation>P&amp;rint...</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>統計の表</source>
        <translation>Statistics table</translation>
    </message>
    <message>
        <source>統計のグラフ</source>
        <translation>Statistics chart</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>表示した種類と全種類</source>
        <translation>Types shown, of all types</translation>
    </message>
    <message>
        <source>割合の基準(B)</source>
        <translation>Total the shares are of (B)</translation>
    </message>
    <message>
        <source>割合の基準(ファイル)</source>
        <translation>Total the shares are of (files)</translation>
    </message>
</context>
<context>
    <name>CZenkaiDlg</name>
    <message>
        <source>前回の集計結果が残っています</source>
        <translation>Clear the previous results, or add to them? Escape cancels the count.</translation>
    </message>
    <message>
        <source>消去(&amp;C)</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>追加(&amp;A)</source>
        <translation>&amp;Add</translation>
    </message>
</context>
<context>
    <name>CountSteps</name>
    <message>
        <source>メモリが足りないため、集計を中止しました。集計結果は空になっています。</source>
        <translation>The count was stopped because memory ran out. The results are empty.</translation>
    </message>
    <message>
        <source>エラーが発生したため、集計を最後まで行えませんでした。</source>
        <translation>The count could not be finished because an error occurred.</translation>
    </message>
    <message numerus="yes">
        <source>%n 個のフォルダは、開けるファイルの数の上限に達したため開けませんでした。それらのフォルダの中身は集計されていません。</source>
        <translation>
            <numerusform>%n folder could not be opened because the limit of open files was reached. Its contents are not counted.</numerusform>
            <numerusform>%n folders could not be opened because the limit of open files was reached. Their contents are not counted.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DesktopChoosers</name>
    <message>
        <source>CSV ファイル (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>PNG 画像 (*.png)</source>
        <translation>PNG images (*.png)</translation>
    </message>
    <message>
        <source>SVG 画像 (*.svg)</source>
        <translation>SVG images (*.svg)</translation>
    </message>
    <message>
        <source>フォルダの参照 - %1</source>
        <translation>Browse for Folder - %1</translation>
    </message>
    <message>
        <source>フォルダを選択してください</source>
        <translation>Choose a folder</translation>
    </message>
    <message>
        <source>フォルダ:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>種類:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
</context>
<context>
    <name>ExtMaiModel</name>
    <message>
        <source>名前</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>拡張子</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>フォルダ名</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>更新日時</source>
        <translation>Modified</translation>
    </message>
</context>
<context>
    <name>InfoOptions</name>
    <message>
        <source>使い方: quenlark [Qtのオプション]... [パス]...
ファイルを拡張子ごとに集計するウィンドウを開きます。指定したパス (フォルダ
またはファイル) は、ウィンドウが表示されてからまとめて集計します。
  -h, --help     この説明を表示して終了します
      --version  バージョンを表示して終了します
Qtのオプション (-platform 名前、-style 名前、-reverse など) は Qt が受け取り、
パスとしては扱いません。-- のあとの語はすべてパスです。
ウィンドウを使わずに集計するには quenlark-count を使います。
</source>
        <translation>usage: quenlark [QT-OPTION]... [PATH]...
Opens a window that counts the files below folders by file-name extension.
The PATHs given (folders or files) are counted together once it is shown.
  -h, --help     print this text and exit
      --version  print the version and exit
Qt's own options (-platform NAME, -style NAME, -reverse and the others) are
taken by Qt and are not paths. Every word after -- is a path.
For a count without a window, use quenlark-count.
</translation>
    </message>
</context>
<context>
    <name>OwnedWindows</name>
    <message>
        <source>メモリが足りないため、詳細を表示できませんでした。詳細の一覧は空になっています。</source>
        <translation>The details could not be shown because memory ran out. The details list is empty.</translation>
    </message>
</context>
<context>
    <name>PrintFile</name>
    <message>
        <source>「%1」には印刷できません。%2</source>
        <translation>Cannot print to “%1”: %2</translation>
    </message>
</context>
<context>
    <name>ResultsPrinter</name>
    <message>
        <source>印刷を開始できませんでした。</source>
        <translation>Printing could not be started.</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>印刷プレビュー</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>プリンタの設定</source>
        <translation>Print Setup</translation>
    </message>
</context>
<context>
    <name>SaveNameDialog</name>
    <message>
        <source>「%1」はシンボリックリンクです。
リンク先の「%2」を置き換えますか?</source>
        <translation>“%1” is a symbolic link.
Replace the file it leads to, “%2”?</translation>
    </message>
    <message>
        <source>「%1」はシンボリックリンクです。
リンク先の「%2」に保存しますか?</source>
        <translation>“%1” is a symbolic link.
Save to the file it leads to, “%2”?</translation>
    </message>
</context>
<context>
    <name>SaveReport</name>
    <message>
        <source>シンボリックリンクが循環しています。</source>
        <translation>its symbolic links go round in a circle.</translation>
    </message>
    <message>
        <source>ディスクがいっぱいです。</source>
        <translation>the disk is full.</translation>
    </message>
    <message>
        <source>ディスクの使用量の上限に達しています。</source>
        <translation>your disk quota is used up.</translation>
    </message>
    <message>
        <source>ディスクが読み取り専用です。</source>
        <translation>the disk is read-only.</translation>
    </message>
    <message>
        <source>そこに書き込む権限がありません。</source>
        <translation>you do not have permission to write there.</translation>
    </message>
    <message>
        <source>システムがこの変更を許可していません。</source>
        <translation>the system does not allow this change.</translation>
    </message>
    <message>
        <source>保存先のフォルダがありません。</source>
        <translation>the folder to save in does not exist.</translation>
    </message>
    <message>
        <source>パスの途中にフォルダでなくファイルがあります。</source>
        <translation>a part of the path is a file, not a folder.</translation>
    </message>
    <message>
        <source>同じ名前のフォルダがあります。</source>
        <translation>a folder of that name is there.</translation>
    </message>
    <message>
        <source>名前が長すぎます。</source>
        <translation>the name is too long.</translation>
    </message>
    <message>
        <source>ディスクの読み書きに失敗しました (入出力エラー)。</source>
        <translation>the disk could not be read or written (input/output error).</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>the file would be too large.</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます。</source>
        <translation>too many files are open.</translation>
    </message>
    <message>
        <source>メモリが足りません。</source>
        <translation>memory ran out.</translation>
    </message>
    <message>
        <source>ファイルが使用中です。</source>
        <translation>the file is in use.</translation>
    </message>
    <message>
        <source>集計結果を「%1」に保存できませんでした。%2</source>
        <translation>The results were not saved to %1: %2</translation>
    </message>
    <message>
        <source>詳細の一覧を「%1」に保存できませんでした。%2</source>
        <translation>The details list was not saved to %1: %2</translation>
    </message>
    <message>
        <source>統計を「%1」に保存できませんでした。%2</source>
        <translation>The statistics were not saved to %1: %2</translation>
    </message>
    <message>
        <source>システムのエラーです (%1)。</source>
        <translation>the system reported an error (%1).</translation>
    </message>
    <message>
        <source>通常のファイルではありません (フォルダ、デバイスなど)。</source>
        <translation>it is not an ordinary file but a folder, device or pipe.</translation>
    </message>
    <message>
        <source>ファイルが読み取り専用です。</source>
        <translation>the file is read-only.</translation>
    </message>
    <message>
        <source>保存する内容を作れませんでした。</source>
        <translation>its contents could not be made.</translation>
    </message>
    <message>
        <source>理由はわかりません。</source>
        <translation>the reason is not known.</translation>
    </message>
    <message>
        <source>ツリーマップを「%1」に保存できませんでした。%2</source>
        <translation>The treemap was not saved to %1: %2</translation>
    </message>
</context>
<context>
    <name>StatsModel</name>
    <message>
        <source>拡張子</source>
        <translation>Extension</translation>
    </message>
    <message>
        <source>数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>最小</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>中央値</source>
        <translation>Median</translation>
    </message>
    <message>
        <source>最大</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>%1%</source>
        <translation>%1%</translation>
    </message>
    <message>
        <source>%1(B)</source>
        <translation>%1 (B)</translation>
    </message>
</context>
<context>
    <name>StatsPainter</name>
    <message>
        <source>拡張子ごとの合計サイズ</source>
        <translation>Total size by extension</translation>
    </message>
    <message>
        <source>拡張子ごとのファイル数</source>
        <translation>Files by extension</translation>
    </message>
    <message>
        <source>表示する項目がありません</source>
        <translation>Nothing to show</translation>
    </message>
    <message numerus="yes">
        <source>その他 (%1 種類)</source>
        <translation>
            <numerusform>Others (%1 type)</numerusform>
            <numerusform>Others (%1 types)</numerusform>
        </translation>
    </message>
    <message>
        <source>ファイルサイズの分布 (対数目盛)</source>
        <translation>File size distribution (log scale)</translation>
    </message>
    <message>
        <source>ファイルサイズの分布</source>
        <translation>File size distribution</translation>
    </message>
    <message>
        <source>線: 10〜90%   箱: 25〜75%   縦線: 中央値   点: 99%</source>
        <translation>Line: 10–90%   Box: 25–75%   Bar: median   Dot: 99%</translation>
    </message>
    <message numerus="yes">
        <source>%1: 0B のファイル %2 個</source>
        <translation>
            <numerusform>%1: %2 file of 0B</numerusform>
            <numerusform>%1: %2 files of 0B</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %2 以上 %3 未満 (%4〜%5 B) のファイル %6 個</source>
        <translation>
            <numerusform>%1: %6 file from %2 to under %3 (%4–%5 B)</numerusform>
            <numerusform>%1: %6 files from %2 to under %3 (%4–%5 B)</numerusform>
        </translation>
    </message>
    <message>
        <source>フォルダ: %1</source>
        <translation>Folders: %1</translation>
    </message>
    <message numerus="yes">
        <source>全 %1 種類</source>
        <translation>
            <numerusform>%1 type</numerusform>
            <numerusform>all %1 types</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 種類中 %2 種類</source>
        <translation>
            <numerusform>%2 of %1 type</numerusform>
            <numerusform>%2 of %1 types</numerusform>
        </translation>
    </message>
    <message>
        <source>割合の基準: 合計 %1</source>
        <translation>shares of a total of %1</translation>
    </message>
    <message numerus="yes">
        <source>割合の基準: 合計 %1 ファイル</source>
        <translation>
            <numerusform>shares of a total of %1 file</numerusform>
            <numerusform>shares of a total of %1 files</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Str</name>
    <message>
        <source>クエンラーク</source>
        <translation>Quenlark</translation>
    </message>
    <message numerus="yes">
        <source>%d種類</source>
        <translation>
            <numerusform>%d type</numerusform>
            <numerusform>%d types</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1ファイル</source>
        <translation>
            <numerusform>%1 file</numerusform>
            <numerusform>%1 files</numerusform>
        </translation>
    </message>
    <message>
        <source>消去</source>
        <translation>Next count clears</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Next count adds</translation>
    </message>
    <message>
        <source>指定</source>
        <translation>Next count asks</translation>
    </message>
    <message>
        <source>000種類</source>
        <translation>000 types</translation>
    </message>
    <message>
        <source>000,000ファイル</source>
        <translation>000,000 files</translation>
    </message>
    <message>
        <source>新規</source>
        <translation>Next count clears</translation>
    </message>
    <message>
        <source>エラーが発生しました</source>
        <translation>An error occurred.</translation>
    </message>
</context>
<context>
    <name>TreemapCanvas</name>
    <message>
        <source>ツリーマップ</source>
        <translation>Treemap</translation>
    </message>
    <message>
        <source>%1 の小さな項目  %2  主に %3</source>
        <translation>Small items in %1  %2  mostly %3</translation>
    </message>
    <message>
        <source>その他</source>
        <translation>other</translation>
    </message>
    <message>
        <source>ツリーマップを作っています...</source>
        <translation>Making the treemap...</translation>
    </message>
    <message>
        <source>表示する結果がありません。フォルダを集計してください。</source>
        <translation>There are no results to show. Count a folder first.</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>フォルダを開く(&amp;F)</source>
        <translation>Open &amp;Folder</translation>
    </message>
    <message>
        <source>パスをコピー(&amp;C)</source>
        <translation>&amp;Copy Path</translation>
    </message>
</context>
<context>
    <name>TreemapWindow</name>
    <message>
        <source>ツリーマップ - %1</source>
        <translation>Treemap - %1</translation>
    </message>
    <message>
        <source>ツリーマップ</source>
        <translation>Treemap</translation>
    </message>
    <message>
        <source>上のフォルダへ(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>上のフォルダへ (Backspace, Alt+←)</source>
        <translation>Up one folder (Backspace, Alt+Left)</translation>
    </message>
    <message>
        <source>PNGで保存(&amp;P)...</source>
        <translation>Save as &amp;PNG...</translation>
    </message>
    <message>
        <source>印刷(&amp;R)...</source>
        <translation>P&amp;rint...</translation>
    </message>
    <message>
        <source>集計したすべての項目</source>
        <translation>All counted items</translation>
    </message>
    <message>
        <source>印刷</source>
        <translation>Print</translation>
    </message>
</context>
<context>
    <name>UnreadNotice</name>
    <message numerus="yes">
        <source>%n 個のフォルダを読めませんでした (空として集計)</source>
        <translation>
            <numerusform>%n folder could not be read (counted as empty)</numerusform>
            <numerusform>%n folders could not be read (counted as empty)</numerusform>
        </translation>
    </message>
    <message>
        <source>読めなかったフォルダとその理由を表示します</source>
        <translation>Show the folders that could not be read, and why</translation>
    </message>
    <message>
        <source>読めなかったフォルダ</source>
        <translation>Folders Not Read</translation>
    </message>
    <message>
        <source>次のフォルダは読めなかったため、中身のない空のフォルダとして集計しました。</source>
        <translation>These folders could not be read, so they were counted as empty folders.</translation>
    </message>
</context>
</TS>
